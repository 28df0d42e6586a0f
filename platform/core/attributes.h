/// \file
/// Names for the console's attribute bytes (bits 0-3 foreground, 4-6 background, 7 blink), so
/// that a program chooses its colours without knowing the encoding: the sixteen colours, an
/// attribute made of them, and the attributes a monochrome display shows as normal, bright,
/// underlined, reversed or blinking text.
/// \ingroup core
#pragma once

#include <cstdint>

namespace velkarn::platform {
/// \addtogroup core
/// @{

/// The colours in the console's own numbering.
enum class Color : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

/// Bit 7 of an attribute: the character blinks.
inline constexpr std::uint8_t BlinkBit = 0x80;

/// Text in `fore` on `back`, blinking if asked. Only the eight dark colours exist as
/// backgrounds: a light one (DarkGray to White) gives its dark counterpart.
constexpr std::uint8_t MakeAttribute(Color fore, Color back, bool blink = false) {
  return static_cast<std::uint8_t>(static_cast<unsigned>(fore) |
                                   (static_cast<unsigned>(back) & 7U) << 4U |
                                   (blink ? BlinkBit : 0U));
}

/// The attributes a monochrome display knows, shown as named there and on a terminal under
/// NO_COLOR; a colour display shows them in grey, white, blue (Underline) and black.
namespace monochrome {
inline constexpr std::uint8_t Normal =
    MakeAttribute(Color::LightGray, Color::Black);                                 ///< normal text
inline constexpr std::uint8_t Bright = MakeAttribute(Color::White, Color::Black);  ///< bright text
/// Underlined text.
inline constexpr std::uint8_t Underline = MakeAttribute(Color::Blue, Color::Black);
/// Bright, underlined text.
inline constexpr std::uint8_t BrightUnderline = MakeAttribute(Color::LightBlue, Color::Black);
/// Dark text on a light cell.
inline constexpr std::uint8_t Reverse = MakeAttribute(Color::Black, Color::LightGray);
/// Normal text, blinking.
inline constexpr std::uint8_t Blink = MakeAttribute(Color::LightGray, Color::Black, true);
/// Nothing shows: the cells are blank whatever characters they hold.
inline constexpr std::uint8_t Hidden = MakeAttribute(Color::Black, Color::Black);
}  // namespace monochrome

/// @}

}  // namespace velkarn::platform
