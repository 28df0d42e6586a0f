// The bytes each code page 437 character goes out as, in every character set of the terminal.
#include "platform/terminal/glyph_encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/capabilities.h"
#include "platform/text/cp437.h"

namespace velkarn::platform::terminal {
namespace {

constexpr CharacterSet EverySet[] = {CharacterSet::Utf8, CharacterSet::Latin1, CharacterSet::Ascii,
                                     CharacterSet::Other};

// The one Latin-1 byte iconv makes of `in` (in the set `from`), or nothing when Latin-1 lacks the
// character.
std::optional<std::uint8_t> IconvToLatin1(const char* from, const std::string& in) {
  iconv_t converter = iconv_open("ISO-8859-1", from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot convert " << from << " to ISO-8859-1";
    return std::nullopt;
  }
  std::string source = in;
  char out[8] = {};
  char* in_at = source.data();
  char* out_at = out;
  std::size_t in_left = source.size(), out_left = sizeof out;
  const std::size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1) || in_left != 0 || out_at != out + 1) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(out[0]);
}

bool IsLatin1Control(std::uint8_t byte) { return byte < 0x20 || (byte >= 0x7F && byte < 0xA0); }

// The Latin-1 byte of what a cell with this code shows. iconv reads 00h..1Fh and 7Fh as the
// controls, where a cell shows the glyph of the control range, so for those the glyph itself
// is converted.
std::optional<std::uint8_t> Latin1Of(std::uint8_t code) {
  const std::optional<std::uint8_t> byte =
      IconvToLatin1("CP437", std::string(1, static_cast<char>(code)));
  if (!byte || !IsLatin1Control(*byte)) return byte;
  const char32_t glyph = Cp437ToUnicode(code);
  std::string utf32(4, '\0');
  for (int i = 0; i < 4; ++i) utf32[i] = static_cast<char>((glyph >> (8 * i)) & 0xFF);
  return IconvToLatin1("UTF-32LE", utf32);
}

std::string Describe(const Glyph& glyph) {
  std::string text;
  for (const char c : glyph.View()) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(c));
    text += hex;
  }
  return text + (glyph.alternate ? "(line drawing)" : "");
}

// Latin-1 sends every character it has as its byte, and what it lacks as a terminal without
// UTF-8 does: frames and blocks through the line-drawing set, '?' for the rest.
TEST(GlyphEncoding, Latin1SendsTheBytesIconvGivesAndFallsBackForTheRest) {
  for (const char* term : {"xterm-256color", "linux", "vt100"}) {
    SCOPED_TRACE(term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    const GlyphEncoder latin1(caps, CharacterSet::Latin1);
    const GlyphEncoder ascii(caps, CharacterSet::Ascii);
    int latin1_characters = 0;
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
      const Glyph& glyph = latin1.Encode(c);
      if (const std::optional<std::uint8_t> byte = Latin1Of(c); byte && !IsLatin1Control(*byte)) {
        ++latin1_characters;
        EXPECT_EQ(glyph.View(), std::string(1, static_cast<char>(*byte))) << Describe(glyph);
        EXPECT_FALSE(glyph.alternate);
      } else {
        EXPECT_EQ(glyph, ascii.Encode(c)) << Describe(glyph);
      }
    }
    // iconv must have found ASCII and many more, or the comparison proves little.
    EXPECT_GT(latin1_characters, 95 + 40);
  }
}

// A byte a terminal takes as a control is never part of a cell: below 20h and 7Fh in every set,
// and in the single-byte sets the C1 controls 80h..9Fh as well.
TEST(GlyphEncoding, NoCellSendsAControl) {
  for (const char* term : {"xterm-256color", "screen", "linux", "vt100", "rxvt"}) {
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    for (const CharacterSet set : EverySet) {
      const GlyphEncoder encoder(caps, set);
      for (int code = 0; code < 256; ++code) {
        const Glyph& glyph = encoder.Encode(static_cast<std::uint8_t>(code));
        ASSERT_GT(glyph.size, 0);
        for (const char c : glyph.View()) {
          const auto byte = static_cast<unsigned char>(c);
          const bool control = byte < 0x20 || byte == 0x7F ||
                               (set != CharacterSet::Utf8 && byte >= 0x80 && byte < 0xA0);
          EXPECT_FALSE(control) << term << ", set " << static_cast<int>(set) << ", code "
                                << std::hex << code << ": " << Describe(glyph);
        }
      }
    }
  }
}

// The C locale and the sets of which only ASCII is known show the same: ASCII, the line-drawing
// set and '?'; above 7Fh nothing but the line-drawing set's own letters goes out.
TEST(GlyphEncoding, AsciiAndOtherSetsShowOnlyAsciiAndLineDrawing) {
  for (const char* term : {"xterm-256color", "linux", "vt100"}) {
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    const GlyphEncoder ascii(caps, CharacterSet::Ascii);
    const GlyphEncoder other(caps, CharacterSet::Other);
    for (int code = 0; code < 256; ++code) {
      const auto c = static_cast<std::uint8_t>(code);
      const Glyph& glyph = other.Encode(c);
      EXPECT_EQ(glyph, ascii.Encode(c)) << term << ", code " << std::hex << code;
      ASSERT_EQ(glyph.size, 1);
      EXPECT_LT(static_cast<unsigned char>(glyph.bytes[0]), 0x80) << term << ", code " << code;
      if (c >= 0x20 && c < 0x7F) {
        EXPECT_EQ(glyph.bytes[0], static_cast<char>(c));
      }
    }
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
