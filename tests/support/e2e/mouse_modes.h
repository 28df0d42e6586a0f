// Mouse reports in the bytes between a program and its terminal: the modes a program turns on
// and off, and the reports a terminal sends for a click.
#pragma once

#include <string>
#include <string_view>

namespace velkarn::e2e {

// The modes a program asks for to get SGR mouse reports of presses, releases, drags and the
// wheel.
inline constexpr std::string_view MouseModesOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view MouseModesOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// The mouse modes the output leaves set (each turned on and not off after), as "1000 1006";
// empty when none is.
std::string MouseModesLeftOn(std::string_view output);
// Whether the output sets or resets any mouse mode at all (the X10, normal, button-event,
// any-event, UTF-8, SGR and urxvt ones).
bool HasMouseModeBytes(std::string_view output);

// An SGR report as the terminal sends it: the button code (0 left, +32 motion, 64 wheel up, ...),
// the terminal cell, 1-based, and M, or m for a release.
std::string SgrReport(int code, int column, int row, bool release = false);
// A left click: press and release on one cell.
std::string SgrClick(int column, int row);

}  // namespace velkarn::e2e
