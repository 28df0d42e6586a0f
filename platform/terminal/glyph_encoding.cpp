#include "platform/terminal/glyph_encoding.h"

#include <string_view>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace velkarn::platform::terminal {
namespace {

Glyph Utf8Glyph(char32_t c) {
  Glyph g;
  g.size = static_cast<std::uint8_t>(EncodeUtf8(c, g.bytes.data()));
  return g;
}

Glyph AsciiGlyph(char c) {
  Glyph g;
  g.bytes[0] = c;
  g.size = 1;
  return g;
}

// The line-drawing character (its VT100 name in acs_chars) for the frame and block characters
// B0h..DFh; double lines become single ones. 0 where none fits.
constexpr char LineDrawingName(std::uint8_t code) {
  constexpr const char* names =
      // B0-BF: shades, verticals, right tees, top-right and bottom-right corners
      "aaaxuuukkuxkjjjk"
      // C0-CF: bottom-left corners, tees, horizontals, crosses, left tees
      "mvwtqnttmlvwtqnv"
      // D0-DF: tees, corners, crosses, blocks
      "vwwmmllnnjl00000";
  static_assert(std::string_view(names).size() == 0xE0 - 0xB0);
  if (code < 0xB0 || code > 0xDF) return 0;
  return names[code - 0xB0];
}

// What stands in for a line-drawing character on a terminal that cannot draw it.
constexpr char AsciiStandIn(char name) {
  switch (name) {
    case 'q':
      return '-';
    case 'x':
      return '|';
    case 'a':
    case '0':
      return '#';
    default:
      return '+';
  }
}

}  // namespace

Glyph GlyphEncoder::Blank() { return AsciiGlyph(' '); }

GlyphEncoder::GlyphEncoder(const TerminalCapabilities& caps, CharacterSet shown_set) {
  // acs_chars lists pairs: the VT100 name of a line-drawing character, then what this terminal
  // sends for it inside the alternate character set.
  std::array<char, 128> terminal_char{};
  if (!caps.enter_alt_charset_mode.empty()) {
    const std::string& pairs = caps.acs_chars;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const auto name = static_cast<unsigned char>(pairs[i]);
      if (name < terminal_char.size()) terminal_char[name] = pairs[i + 1];
    }
  }
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (shown_set == CharacterSet::Utf8) {
      table_[c] = Utf8Glyph(Cp437ToUnicode(c));
      continue;
    }
    if (shown_set == CharacterSet::Latin1) {
      // Latin-1 is Unicode's first 256 characters; its controls (below 20h, 7Fh..9Fh) are
      // never what a cell shows.
      const char32_t unicode = Cp437ToUnicode(c);
      if ((unicode >= 0x20 && unicode < 0x7F) || (unicode >= 0xA0 && unicode <= 0xFF)) {
        table_[c] = AsciiGlyph(static_cast<char>(unicode));
        continue;
      }
    }
    if (c >= 0x20 && c < 0x7F) {
      table_[c] = AsciiGlyph(static_cast<char>(c));
    } else if (c == 0x00 || c == 0xFF) {
      table_[c] = Blank();
    } else if (const char name = LineDrawingName(c); name != 0) {
      char shown = terminal_char[static_cast<unsigned char>(name)];
      // A full or half block the terminal cannot draw is shown as its shade.
      if (shown == 0 && name == '0') shown = terminal_char['a'];
      if (shown != 0) {
        table_[c] = AsciiGlyph(shown);
        table_[c].alternate = true;
      } else {
        table_[c] = AsciiGlyph(AsciiStandIn(name));
      }
    } else {
      table_[c] = AsciiGlyph('?');
    }
  }
}

}  // namespace velkarn::platform::terminal
