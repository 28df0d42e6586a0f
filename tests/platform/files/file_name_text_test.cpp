/*
 * Checks the conversion of file names between the file system's spelling, UTF-8 or Latin-1, and
 * code page 437, the form shown on screen and typed. Two parameterised tables take one direction
 * each: they set the encoding, convert one text and compare the results in escaped form. Further
 * tests join both directions in a round trip and check how a codeset name selects the encoding. An
 * encoding once set stays in force until ResetFileSide, so each test that sets one ends with that
 * call.
 */
#include "platform/files/file_name_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

// Bytes as an escaped text, for failure messages.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    // Where char is signed, a byte such as 0xE9 is negative; the cast brings it to 0..255 so that
    // the range check and the digit indexes work.
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte >= 0x20 && byte < 0x7F) {
      out += ch;
    } else {
      static constexpr char Digits[] = "0123456789ABCDEF";
      out += "\\x";
      out += Digits[byte >> 4];
      out += Digits[byte & 0x0F];
    }
  }
  return out;
}

// A parameterised case's name in the test list: its label, blanks and dashes as "_".
template <typename Case>
std::string LabelName(const ::testing::TestParamInfo<Case>& info) {
  // googletest takes only ASCII letters, digits and underscores in these names and wants them
  // unique within a suite, so labels must still differ after the replacement: "latin-1 accented"
  // becomes "latin_1_accented".
  std::string name = info.param.label;
  for (char& ch : name) {
    if (ch == ' ' || ch == '-') ch = '_';
  }
  return name;
}

struct NameCase {
  const char* label;
  FileNameEncoding encoding;
  std::string name;    // as the file system spells it
  std::string screen;  // code page 437
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class FileNameOnScreenTest : public ::testing::TestWithParam<NameCase> {
 protected:
  // Runs even when the test body fails, so one case's encoding does not reach the next.
  void TearDown() override { ResetFileSide(); }
};

TEST_P(FileNameOnScreenTest, OneCodeForEachCharacter) {
  const NameCase& c = GetParam();
  SetFileNameEncoding(c.encoding);
  EXPECT_EQ(Escaped(ScreenTextOfName(c.name)), Escaped(c.screen));
}

constexpr FileNameEncoding Utf8 = FileNameEncoding::Utf8;
constexpr FileNameEncoding Latin1 = FileNameEncoding::Latin1;

INSTANTIATE_TEST_SUITE_P(
    Table, FileNameOnScreenTest,
    ::testing::Values(
        NameCase{"ascii", Utf8, "README.txt", "README.txt"},
        NameCase{"accented", Utf8, "caf\xC3\xA9.txt", "caf\x82.txt"},
        NameCase{"capital accented", Utf8, "\xC3\x89T\xC3\x89", "\x90T\x90"},
        NameCase{"japanese", Utf8, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt", "???.txt"},
        NameCase{"outside the basic plane", Utf8, "\xF0\x9F\x98\x80", "?"},
        NameCase{"greek and box drawing", Utf8, "\xCE\xA3\xE2\x94\x80\xCF\x80", "\xE4\xC4\xE3"},
        NameCase{"glyphs of the control range", Utf8, "\xE2\x98\xBA\xE2\x99\xAA", "\x01\x0D"},
        // clang-format off
        NameCase{"no-break space", Utf8, "a\xC2\xA0" "b", "a\xFF" "b"},
        NameCase{"control characters", Utf8, "a\x01\x1B\x7F" "b\xC2\x85", "a???b?"},
        // clang-format on
        NameCase{"invalid bytes", Utf8, "a\xFF\xFE.txt", "a??.txt"},
        NameCase{"stray continuation", Utf8, "\x80x", "?x"},
        NameCase{"cut character at the end", Utf8, "caf\xC3", "caf?"},
        NameCase{"cut character before ascii", Utf8,
                 "\xE6\x97"
                 "ab",
                 "??ab"},
        NameCase{"longer form than needed", Utf8, "\xC0\xAF\xE0\x80\xAF", "?????"},
        NameCase{"surrogate", Utf8, "\xED\xA0\x80", "???"},
        NameCase{"past the last character", Utf8, "\xF4\x90\x80\x80", "????"},
        NameCase{"latin-1 accented", Latin1, "caf\xE9.txt", "caf\x82.txt"},
        NameCase{"latin-1 y with diaeresis", Latin1, "\xFF", "\x98"},
        NameCase{"latin-1 control and lacking", Latin1, "\x85\xA4\xBE", "???"},
        NameCase{"latin-1 capitals", Latin1, "\xC4\xC9", "\x8E\x90"}),
    LabelName<NameCase>);

// A cut of the screen text to 13 codes keeps 13 whole characters, however many bytes each
// takes in the file system.
TEST(FileNameScreenTextTest, ACutCountsCharactersNeverBytes) {
  SetFileNameEncoding(FileNameEncoding::Utf8);
  std::string name;
  // That is 30 bytes in UTF-8 but 15 codes on screen; a cut of the bytes at 13 would split the
  // seventh character.
  for (int i = 0; i < 15; ++i) name += "\xC3\xA9";  // 15 times e acute
  const std::string screen = ScreenTextOfName(name);
  EXPECT_EQ(Escaped(screen.substr(0, 13)), Escaped(std::string(13, '\x82')));
  EXPECT_EQ(screen.size(), 15u);
  ResetFileSide();
}

struct TypedCase {
  const char* label;
  FileNameEncoding encoding;
  std::string typed;  // code page 437
  std::string name;   // as the file system spells it
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.label; }

class TypedFileNameTest : public ::testing::TestWithParam<TypedCase> {
 protected:
  void TearDown() override { ResetFileSide(); }
};

TEST_P(TypedFileNameTest, ReachesTheFileSystemInItsSpelling) {
  const TypedCase& c = GetParam();
  SetFileNameEncoding(c.encoding);
  EXPECT_EQ(Escaped(NameOfScreenText(c.typed)), Escaped(c.name));
}

// Codes below 0x20 and 0x7F count as glyphs here, so 0x01 becomes a three-byte character, not a
// control byte. Separators and mask characters pass unchanged, and a character Latin-1 lacks
// becomes "?".
INSTANTIATE_TEST_SUITE_P(
    Table, TypedFileNameTest,
    // clang-format off
    ::testing::Values(
        TypedCase{"ascii", Utf8, "/TMP/DOCS\\A?.*", "/TMP/DOCS\\A?.*"},
        TypedCase{"accented", Utf8, "CAF\x82", "CAF\xC3\xA9"},
        TypedCase{"capital accented", Utf8, "CAF\x90", "CAF\xC3\x89"},
        TypedCase{"box drawing and greek", Utf8, "\xC4\xE4", "\xE2\x94\x80\xCE\xA3"},
        TypedCase{"glyphs of the control range", Utf8, "\x01\x7F", "\xE2\x98\xBA\xE2\x8C\x82"},
        TypedCase{"latin-1 accented", Latin1, "CAF\x82\x98", "CAF\xE9\xFF"},
        TypedCase{"latin-1 lacks box drawing", Latin1, "A\xC4" "B", "A?B"}),
    // clang-format on
    LabelName<TypedCase>);

// Every code the screen shows for a character comes back as that code: the way to the file
// system and the way back are one table read both ways.
TEST(FileNameScreenTextTest, EveryCodeTypedShowsAsItselfAgain) {
  SetFileNameEncoding(FileNameEncoding::Utf8);
  // Code 0 is left out. The counter is an int because an unsigned 8-bit one would wrap from 0xFF
  // to 0 and never end the loop.
  for (int code = 0x01; code <= 0xFF; ++code) {
    const std::string typed(1, static_cast<char>(code));
    EXPECT_EQ(Escaped(ScreenTextOfName(NameOfScreenText(typed))), Escaped(typed)) << code;
  }
  ResetFileSide();
}

TEST(FileNameEncodingTest, UnicodeLocalesAndAsciiOnesSpellNamesInUtf8) {
  EXPECT_EQ(FileNameEncodingOfCodeset("UTF-8"), FileNameEncoding::Utf8);
  // The name glibc gives plain ASCII, the codeset of its C locale.
  EXPECT_EQ(FileNameEncodingOfCodeset("ANSI_X3.4-1968"), FileNameEncoding::Utf8);
  EXPECT_EQ(FileNameEncodingOfCodeset("ISO-8859-1"), FileNameEncoding::Latin1);
}

TEST(FileNameEncodingTest, ASetEncodingHoldsUntilTheFileSideIsReset) {
  const FileNameEncoding of_locale = FileNameEncodingInUse();
  // Whichever encoding the locale gives, the other one is set, so the test always sees a real
  // change.
  const FileNameEncoding other =
      of_locale == FileNameEncoding::Utf8 ? FileNameEncoding::Latin1 : FileNameEncoding::Utf8;
  SetFileNameEncoding(other);
  EXPECT_EQ(FileNameEncodingInUse(), other);
  ResetFileSide();
  EXPECT_EQ(FileNameEncodingInUse(), of_locale);
}

}  // namespace
}  // namespace velkarn::platform
