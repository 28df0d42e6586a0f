/// \file
/// The menu objects the toolkit creates for itself: the confirmation box and the pick list the
/// file picker shows a directory in (DirectoryList, declared with the file picker).
/// \ingroup menus
#pragma once

#include <cstddef>
#include <cstdint>

#include "velkarn/toolkit/input/file_picker.h"
#include "velkarn/toolkit/menus/pull_down_menu.h"
#include "velkarn/toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct ToolkitMenusState {
  PullDownMenu* ConfirmMenu = nullptr;  ///< what ConfirmMenu refers to
  ScreenBuffer ConfirmBuffer;           ///< what ConfirmBuffer refers to
  ScreenBuffer DirectoryBuffer;         ///< what DirectoryBuffer refers to
  /// Equal when every field is equal.
  friend bool operator==(const ToolkitMenusState&, const ToolkitMenusState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern ToolkitMenusState& toolkit_menus_state;

/// "Yes " and "No " in a blinking frame at columns 57-72, rows 5-9, titled "Confirm?".
extern PullDownMenu*& ConfirmMenu;
extern ScreenBuffer& ConfirmBuffer;  ///< the cells under ConfirmMenu
/// The cells under DirectoryList.
extern ScreenBuffer& DirectoryBuffer;

/// ConfirmMenu's title as SetUpToolkitMenus makes it.
inline constexpr char DefaultConfirmTitle[] = "Confirm?";
/// The frame colour of the confirmation box: `fore` with the blink bit, so frame and title blink.
constexpr std::uint8_t BlinkingFrame(std::uint8_t fore) {
  return static_cast<std::uint8_t>(fore + 128);
}

inline constexpr std::size_t ConfirmBufferSize = 500;     ///< bytes of ConfirmBuffer
inline constexpr std::size_t DirectoryBufferSize = 2240;  ///< bytes of DirectoryBuffer

/// Runs once at start-up, after the colour scheme is chosen: sets PendingCommand to cmdEnter,
/// so the first run of the menu bar opens its current entry without a key, and creates the two
/// objects and their buffers in the memory pool.
void SetUpToolkitMenus();

/// @}

}  // namespace velkarn::toolkit
