/// \file
/// Framed pop-up windows that save what lies under them and put it back when they close.
/// \ingroup screen
#pragma once

#include <array>
#include <cstdint>

#include "velkarn/toolkit/screen/screen_buffer.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// The frame covers columns X .. X + Width + 1 and rows Y .. Y + Height + 1; the interior is
/// Width columns by Height rows inside it. A frame that would leave the screen is drawn where
/// PlaceFrame keeps it on the screen (the record keeps the place asked for), and its interior is
/// the part of the inside the screen shows.
struct PopupWindow {
  std::uint8_t X;       ///< column of the frame's left line
  std::uint8_t Y;       ///< row of the frame's top line
  std::uint8_t Width;   ///< interior columns
  std::uint8_t Height;  ///< interior rows
  String<60> Title;     ///< centred in the top frame line and cut to it; empty for none
  /// Receives the (Width + 2) x (Height + 2) cells under the window. Empty: OpenWindow takes a
  /// buffer of that size from the memory pool (NewScreenBuffer) and keeps it here for the next
  /// open, and replaces it when the window has outgrown it; a buffer the program gave is used as
  /// it is, whatever its size.
  ScreenBuffer Buffer;
  /// Output window at open: left, top, right, bottom, each as coordinate - 1.
  std::array<std::uint8_t, 4> SavedWindow;
  std::uint8_t FrameBack;  ///< behind the frame and title
  std::uint8_t FrameFore;  ///< the frame and title
  std::uint8_t TextFore;   ///< the interior's text
  std::uint8_t TextBack;   ///< the interior
  std::uint8_t ExtraFore;  ///< second colour pair, kept for the window's owner
  std::uint8_t ExtraBack;  ///< background of the second pair
  std::uint8_t SavedX;     ///< cursor at open, relative to the saved output window
  std::uint8_t SavedY;     ///< the cursor's row at open, as SavedX
};

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct PopupWindowState {
  bool SuppressWindows = false;  ///< what SuppressWindows refers to
  /// Equal when every field is equal.
  friend bool operator==(const PopupWindowState&, const PopupWindowState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern PopupWindowState& popup_window_state;

/// While true, opening and closing windows (and the toolkit's menus and lists) do nothing.
extern bool& SuppressWindows;

/// Saves the cells under the window, draws frame and title, and leaves the interior cleared as
/// the output window in TextFore on TextBack, the cursor at its top-left.
void OpenWindow(PopupWindow& window);
/// Puts the saved cells back and returns to the output window and cursor of the open. The
/// colours stay as they are.
void CloseWindow(PopupWindow& window);

/// Gives the window the current colour scheme's colours, those of the toolkit's own input
/// window: the frame in FrameForeColor on FrameBackColor, text in ListForeColor on ListBackColor,
/// and InputForeColor on InputBackColor as the second pair. Runs after ChooseColorScheme; every
/// other field stays as it is.
void ApplyColorScheme(PopupWindow& window);

/// @}

}  // namespace velkarn::toolkit
