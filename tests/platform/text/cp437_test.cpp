/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions. Going to Unicode,
 * hand-picked glyphs are backed by a comparison with the C library's converter for the printable
 * codes and by a literal list for the control codes. Going back, the tests cover the round trip,
 * the extra characters that share a code, and characters that have none. Code 00h is the exception
 * throughout: it shows a blank, and a blank goes back to 20h.
 */
#include "platform/text/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "platform/text/utf8.h"

namespace velkarn::platform {
namespace {

struct GlyphCase {
  std::uint8_t code;
  char32_t unicode;
};

TEST(Cp437Test, ShowsEachRegionAsItsUnicodeCharacter) {
  const GlyphCase cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x03, U'\u2665'}, {0x07, U'\u2022'},
      {0x0D, U'\u266A'}, {0x10, U'\u25BA'}, {0x14, U'\u00B6'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'},
      {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
      {0x82, U'\u00E9'}, {0x8E, U'\u00C4'}, {0x9B, U'\u00A2'}, {0x9E, U'\u20A7'}, {0x9F, U'\u0192'},
      {0xA5, U'\u00D1'}, {0xA9, U'\u2310'}, {0xAF, U'\u00BB'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
      {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC4, U'\u2500'},
      {0xC5, U'\u253C'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xCE, U'\u256C'}, {0xD9, U'\u2518'},
      {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE0, U'\u03B1'}, {0xE1, U'\u00DF'},
      {0xE3, U'\u03C0'}, {0xEA, U'\u03A9'}, {0xEC, U'\u221E'}, {0xEF, U'\u2229'}, {0xF0, U'\u2261'},
      {0xF6, U'\u00F7'}, {0xF8, U'\u00B0'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFB, U'\u221A'},
      {0xFC, U'\u207F'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << "code " << int{c.code};
  }
}

// The character the C library's own code page 437 converter gives a code, as UTF-8.
std::string LibraryCharacterOf(iconv_t converter, std::uint8_t code) {
  char in[1] = {static_cast<char>(code)};
  // Room to spare: a character of this code page takes at most three bytes in UTF-8.
  char out[8] = {};
  char* in_at = in;
  char* out_at = out;
  std::size_t in_left = sizeof in, out_left = sizeof out;
  // With null buffers iconv only resets the converter to its initial state, so one conversion
  // cannot influence the next.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
    return "(no conversion)";
  }
  // iconv moves out_at past what it wrote, so the two pointers bound the character; nothing
  // terminates it.
  return std::string(out, out_at);
}

std::string Utf8Of(char32_t ch) {
  std::string text;
  AppendUtf8(text, ch);
  return text;
}

// Every code from 20h up but 7Fh is the character the C library's converter makes of it.
TEST(Cp437Test, PrintableCodesAgreeWithTheCLibrarysCodePage) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  // C libraries differ in the names they know for this code page, so a second one is tried before
  // the test gives up.
  if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-8", "IBM437");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "no code page 437 converter";
  for (unsigned code = 0x20; code <= 0xFF; ++code) {
    // The converter gives the DEL control character here, whereas the screen shows a house; the
    // next test checks that code.
    if (code == 0x7F) continue;
    EXPECT_EQ(Utf8Of(Cp437ToUnicode(static_cast<std::uint8_t>(code))),
              LibraryCharacterOf(converter, static_cast<std::uint8_t>(code)))
        << "code " << std::hex << code;
  }
  iconv_close(converter);
}

// The converter makes control characters of 00h-1Fh and 7Fh; the screen shows their glyphs.
TEST(Cp437Test, ControlCodesShowTheirGlyphs) {
  const std::u32string glyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  // One element per code, so the character's index is its code: the heart at index 3 is 03h. The
  // size check keeps the loop's indexing within the string.
  ASSERT_EQ(glyphs.size(), 0x20u);
  for (unsigned code = 0x00; code < 0x20; ++code) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(code)), glyphs[code])
        << "code " << std::hex << code;
  }
  EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
}

// FFh must come back as itself too: it shows U+00A0, which is distinct from the blank at 20h.
TEST(Cp437Test, EveryCodeExceptZeroSurvivesTheRoundTrip) {
  for (unsigned code = 0x01; code <= 0xFF; ++code) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code) << "code " << code;
  }
  // 00h and 20h both show a blank; a blank is 20h.
  EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0x00)), std::uint8_t{0x20});
}

TEST(Cp437Test, NoTwoCodesShowTheSameCharacterApartFromTheBlank) {
  std::set<char32_t> seen;
  for (unsigned code = 0x01; code <= 0xFF; ++code) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(code))).second)
        << "code " << code;
  }
}

// Together with the round trip this gives control codes two sources: U+000D and the note U+266A
// both become 0Dh.
TEST(Cp437Test, ControlCharactersAndAsciiAreTheirOwnCodes) {
  for (char32_t ch = 0; ch < 0x80; ++ch) {
    EXPECT_EQ(UnicodeToCp437(ch), static_cast<std::uint8_t>(ch)) << "U+" << std::hex << +ch;
  }
}

TEST(Cp437Test, GreekLettersDrawnAsLatinSignsAreFoundUnderBothForms) {
  // These work in one direction only: E1h goes back to U+00DF, not to beta.
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), std::uint8_t{0xE1});  // beta, shown as sharp s
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), std::uint8_t{0xE6});  // mu, shown as micro sign
}

TEST(Cp437Test, CharactersWithoutACodeHaveNone) {
  // U+0080 and U+009F show that a value above 7Fh is not taken over as a code: 80h stands for
  // U+00C7. The last value lies past the end of Unicode, which a character literal cannot express.
  const char32_t cases[] = {U'\u0080', U'\u009F', U'\u00A4',     U'\u00C0',         U'\u20AC',
                            U'\u2603', U'\u4E2D', U'\U0001F600', char32_t{0x110000}};
  for (const char32_t ch : cases) {
    EXPECT_EQ(UnicodeToCp437(ch), std::nullopt) << "U+" << std::hex << +ch;
  }
}

}  // namespace
}  // namespace velkarn::platform
