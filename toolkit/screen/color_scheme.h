// The nineteen colour slots every drawing of the toolkit takes its colours from, chosen once
// for the kind of display.
#pragma once

#include <cstdint>

namespace toolkit {

// The display's video mode; 7 is a monochrome display, anything else colour.
extern std::uint8_t VideoMode;

extern std::uint8_t FrameBackColor;
extern std::uint8_t FrameForeColor;
extern std::uint8_t HighForeColor;
extern std::uint8_t HotKeyColor;
extern std::uint8_t ItemForeColor;
extern std::uint8_t MaskedForeColor;
extern std::uint8_t HighBackColor;
extern std::uint8_t ListBackColor;
extern std::uint8_t ListForeColor;
extern std::uint8_t ValueBackColor;
extern std::uint8_t ValueForeColor;
extern std::uint8_t InputForeColor;
extern std::uint8_t InputBackColor;
extern std::uint8_t ScreenForeColor;
extern std::uint8_t ScreenBackColor;
extern std::uint8_t StatusForeColor;
extern std::uint8_t StatusBackColor;
// Scan lines of the visible cursor.
extern std::uint8_t CursorStartLine;
extern std::uint8_t CursorEndLine;

inline constexpr std::uint8_t MonochromeVideoMode = 7;

// Reads the video mode, points VideoBuffer at the cell memory and fills every slot from the
// monochrome or the colour column.
void ChooseColorScheme();

}  // namespace toolkit
