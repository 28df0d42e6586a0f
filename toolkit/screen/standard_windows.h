/// \file
/// The three pop-up windows the toolkit opens itself, and their screen buffers.
/// \ingroup screen
#pragma once

#include "velkarn/toolkit/screen/popup_window.h"
#include "velkarn/toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct StandardWindowsState {
  PopupWindow* HelpWindow = nullptr;       ///< what HelpWindow refers to
  PopupWindow* ErrorWindow = nullptr;      ///< what ErrorWindow refers to
  PopupWindow* UserInputWindow = nullptr;  ///< what UserInputWindow refers to
  ScreenBuffer MessageBuffer;              ///< what MessageBuffer refers to
  ScreenBuffer InputBuffer;                ///< what InputBuffer refers to
  /// Equal when every field is equal.
  friend bool operator==(const StandardWindowsState&, const StandardWindowsState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern StandardWindowsState& standard_windows_state;

/// Help pages and the help-file prompt; columns 5-76, rows 5-12.
extern PopupWindow*& HelpWindow;
/// The error box; columns 5-76, rows 10-16.
extern PopupWindow*& ErrorWindow;
/// Editing long values; columns 5-76, rows 13-15.
extern PopupWindow*& UserInputWindow;

/// Shared by HelpWindow and ErrorWindow, which are never open at the same time.
extern ScreenBuffer& MessageBuffer;
extern ScreenBuffer& InputBuffer;  ///< the cells under UserInputWindow

inline constexpr std::size_t MessageBufferSize = 2240;  ///< bytes of MessageBuffer
inline constexpr std::size_t InputBufferSize = 1000;    ///< bytes of InputBuffer

/// Creates the buffers and the three windows in the memory pool. Takes colours from the colour
/// scheme, so it runs after ChooseColorScheme.
void DefineStandardWindows();

/// @}

}  // namespace velkarn::toolkit
