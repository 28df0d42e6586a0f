/// \file
/// The nineteen colour slots every drawing of the toolkit takes its colours from, chosen once
/// for the kind of display.
/// \ingroup screen
#pragma once

#include <cstdint>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct ColorSchemeState {
  std::uint8_t VideoMode = 0;        ///< what VideoMode refers to
  std::uint8_t FrameBackColor = 0;   ///< what FrameBackColor refers to
  std::uint8_t FrameForeColor = 0;   ///< what FrameForeColor refers to
  std::uint8_t HighForeColor = 0;    ///< what HighForeColor refers to
  std::uint8_t HotKeyColor = 0;      ///< what HotKeyColor refers to
  std::uint8_t ItemForeColor = 0;    ///< what ItemForeColor refers to
  std::uint8_t MaskedForeColor = 0;  ///< what MaskedForeColor refers to
  std::uint8_t HighBackColor = 0;    ///< what HighBackColor refers to
  std::uint8_t ListBackColor = 0;    ///< what ListBackColor refers to
  std::uint8_t ListForeColor = 0;    ///< what ListForeColor refers to
  std::uint8_t ValueBackColor = 0;   ///< what ValueBackColor refers to
  std::uint8_t ValueForeColor = 0;   ///< what ValueForeColor refers to
  std::uint8_t InputForeColor = 0;   ///< what InputForeColor refers to
  std::uint8_t InputBackColor = 0;   ///< what InputBackColor refers to
  std::uint8_t ScreenForeColor = 0;  ///< what ScreenForeColor refers to
  std::uint8_t ScreenBackColor = 0;  ///< what ScreenBackColor refers to
  std::uint8_t StatusForeColor = 0;  ///< what StatusForeColor refers to
  std::uint8_t StatusBackColor = 0;  ///< what StatusBackColor refers to
  std::uint8_t CursorStartLine = 0;  ///< what CursorStartLine refers to
  std::uint8_t CursorEndLine = 0;    ///< what CursorEndLine refers to
  /// Equal when every field is equal.
  friend bool operator==(const ColorSchemeState&, const ColorSchemeState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern ColorSchemeState& color_scheme_state;

/// The display's video mode; 7 is a monochrome display, anything else colour.
extern std::uint8_t& VideoMode;

extern std::uint8_t&
    FrameBackColor;  ///< background of the frames of pull-downs, lists and input windows
extern std::uint8_t& FrameForeColor;  ///< foreground of those frames and of their titles
extern std::uint8_t&
    HighForeColor;  ///< foreground of the highlighted item or entry (the bar's too)
extern std::uint8_t&
    HotKeyColor;  ///< foreground of the hot-key letters of menu items and bar entries
extern std::uint8_t& ItemForeColor;    ///< foreground of a pull-down's items
extern std::uint8_t& MaskedForeColor;  ///< foreground of masked (unavailable) items
extern std::uint8_t& HighBackColor;    ///< background of the highlighted item or entry
extern std::uint8_t& ListBackColor;    ///< background of items, lists and the menu bar
extern std::uint8_t&
    ListForeColor;  ///< foreground of pick-list items and of the menu bar's entries
extern std::uint8_t& ValueBackColor;  ///< background of a data-entry menu's value column
extern std::uint8_t& ValueForeColor;  ///< foreground of a data-entry menu's values
extern std::uint8_t&
    InputForeColor;  ///< foreground of a value being edited and of the input windows' text
extern std::uint8_t&
    InputBackColor;  ///< background of a value being edited and of the input windows' text
extern std::uint8_t& ScreenForeColor;  ///< foreground of the program's own screen under the windows
extern std::uint8_t& ScreenBackColor;  ///< background of the program's own screen under the windows
extern std::uint8_t& StatusForeColor;  ///< foreground of the status line
extern std::uint8_t& StatusBackColor;  ///< background of the status line
/// Scan lines of the visible cursor: its start line (see CursorEndLine).
extern std::uint8_t& CursorStartLine;
extern std::uint8_t& CursorEndLine;  ///< the visible cursor's end line, with CursorStartLine

/// The video mode of a monochrome display.
inline constexpr std::uint8_t MonochromeVideoMode = 7;

/// Reads the video mode, points VideoBuffer at the cell memory and fills every slot from the
/// monochrome or the colour column.
void ChooseColorScheme();

/// @}

}  // namespace velkarn::toolkit
