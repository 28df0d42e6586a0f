// Code page 437, the character set of the cell memory, and its Unicode forms.
#pragma once

#include <cstdint>
#include <optional>

namespace velkarn::platform {

// The Unicode character each of the 256 codes shows, including the glyphs of the control range
// (01h is U+263A, 0Dh U+266A, ...), 00h and FFh shown as blanks (U+0020, U+00A0).
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a Unicode character, or nothing when it has none. Codes below 20h
// and 7Fh map to themselves, so typed control characters stay what they are.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

}  // namespace velkarn::platform
