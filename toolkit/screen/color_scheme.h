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
extern ColorSchemeState& color_scheme_state;

/// The display's video mode; 7 is a monochrome display, anything else colour.
extern std::uint8_t& VideoMode;

extern std::uint8_t& FrameBackColor;
extern std::uint8_t& FrameForeColor;
extern std::uint8_t& HighForeColor;
extern std::uint8_t& HotKeyColor;
extern std::uint8_t& ItemForeColor;
extern std::uint8_t& MaskedForeColor;
extern std::uint8_t& HighBackColor;
extern std::uint8_t& ListBackColor;
extern std::uint8_t& ListForeColor;
extern std::uint8_t& ValueBackColor;
extern std::uint8_t& ValueForeColor;
extern std::uint8_t& InputForeColor;
extern std::uint8_t& InputBackColor;
extern std::uint8_t& ScreenForeColor;
extern std::uint8_t& ScreenBackColor;
extern std::uint8_t& StatusForeColor;
extern std::uint8_t& StatusBackColor;
/// Scan lines of the visible cursor.
extern std::uint8_t& CursorStartLine;
extern std::uint8_t& CursorEndLine;

inline constexpr std::uint8_t MonochromeVideoMode = 7;

/// Reads the video mode, points VideoBuffer at the cell memory and fills every slot from the
/// monochrome or the colour column.
void ChooseColorScheme();

/// @}

}  // namespace velkarn::toolkit
