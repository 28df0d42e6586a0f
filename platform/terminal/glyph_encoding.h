// The bytes that show one code page 437 character in the terminal's character set: its UTF-8
// form; in Latin-1 its byte where Latin-1 has the character; otherwise the ASCII character, the
// line-drawing set for frames and blocks, and '?' for the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/terminal/capabilities.h"
#include "platform/text/character_set.h"

namespace velkarn::platform::terminal {

struct Glyph {
  std::array<char, 4> bytes{};
  std::uint8_t size = 0;
  bool alternate = false;  // sent inside enter_alt_charset_mode
  std::string_view View() const { return {bytes.data(), size}; }
  bool operator==(const Glyph&) const = default;
};

class GlyphEncoder {
 public:
  GlyphEncoder(const TerminalCapabilities& caps, CharacterSet shown_set);
  const Glyph& Encode(std::uint8_t code) const { return table_[code]; }
  static Glyph Blank();

 private:
  std::array<Glyph, 256> table_{};
};

}  // namespace velkarn::platform::terminal
