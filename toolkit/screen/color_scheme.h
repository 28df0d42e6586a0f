// The nineteen colour slots every drawing of the toolkit takes its colours from, chosen once
// for the kind of display.
#pragma once

#include <cstdint>

namespace toolkit {

// Everything this module keeps between calls; the names below refer into it, and
// ResetToolkitGlobals resets it whole.
struct ColorSchemeState {
  std::uint8_t VideoMode = 0;
  std::uint8_t FrameBackColor = 0;
  std::uint8_t FrameForeColor = 0;
  std::uint8_t HighForeColor = 0;
  std::uint8_t HotKeyColor = 0;
  std::uint8_t ItemForeColor = 0;
  std::uint8_t MaskedForeColor = 0;
  std::uint8_t HighBackColor = 0;
  std::uint8_t ListBackColor = 0;
  std::uint8_t ListForeColor = 0;
  std::uint8_t ValueBackColor = 0;
  std::uint8_t ValueForeColor = 0;
  std::uint8_t InputForeColor = 0;
  std::uint8_t InputBackColor = 0;
  std::uint8_t ScreenForeColor = 0;
  std::uint8_t ScreenBackColor = 0;
  std::uint8_t StatusForeColor = 0;
  std::uint8_t StatusBackColor = 0;
  std::uint8_t CursorStartLine = 0;
  std::uint8_t CursorEndLine = 0;
  friend bool operator==(const ColorSchemeState&, const ColorSchemeState&) = default;
};
extern ColorSchemeState color_scheme_state;

// The display's video mode; 7 is a monochrome display, anything else colour.
inline std::uint8_t& VideoMode = color_scheme_state.VideoMode;

inline std::uint8_t& FrameBackColor = color_scheme_state.FrameBackColor;
inline std::uint8_t& FrameForeColor = color_scheme_state.FrameForeColor;
inline std::uint8_t& HighForeColor = color_scheme_state.HighForeColor;
inline std::uint8_t& HotKeyColor = color_scheme_state.HotKeyColor;
inline std::uint8_t& ItemForeColor = color_scheme_state.ItemForeColor;
inline std::uint8_t& MaskedForeColor = color_scheme_state.MaskedForeColor;
inline std::uint8_t& HighBackColor = color_scheme_state.HighBackColor;
inline std::uint8_t& ListBackColor = color_scheme_state.ListBackColor;
inline std::uint8_t& ListForeColor = color_scheme_state.ListForeColor;
inline std::uint8_t& ValueBackColor = color_scheme_state.ValueBackColor;
inline std::uint8_t& ValueForeColor = color_scheme_state.ValueForeColor;
inline std::uint8_t& InputForeColor = color_scheme_state.InputForeColor;
inline std::uint8_t& InputBackColor = color_scheme_state.InputBackColor;
inline std::uint8_t& ScreenForeColor = color_scheme_state.ScreenForeColor;
inline std::uint8_t& ScreenBackColor = color_scheme_state.ScreenBackColor;
inline std::uint8_t& StatusForeColor = color_scheme_state.StatusForeColor;
inline std::uint8_t& StatusBackColor = color_scheme_state.StatusBackColor;
// Scan lines of the visible cursor.
inline std::uint8_t& CursorStartLine = color_scheme_state.CursorStartLine;
inline std::uint8_t& CursorEndLine = color_scheme_state.CursorEndLine;

inline constexpr std::uint8_t MonochromeVideoMode = 7;

// Reads the video mode, points VideoBuffer at the cell memory and fills every slot from the
// monochrome or the colour column.
void ChooseColorScheme();

}  // namespace toolkit
