#include "platform/text/utf8.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "tests/support/case_names.h"

namespace velkarn::platform {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  Utf8Status status;
  char32_t character = 0;
  std::size_t length = 0;
};
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

constexpr auto Character = Utf8Status::Character;
constexpr auto Incomplete = Utf8Status::Incomplete;
constexpr auto Invalid = Utf8Status::Invalid;

const Utf8Case Utf8Cases[] = {
    // Valid, at the ends of each length's range and around the surrogates.
    {"nul", std::string(1, '\0'), Character, 0, 1},
    {"ascii with more after", "AB", Character, U'A', 1},
    {"delete", "\x7f", Character, 0x7F, 1},
    {"two bytes lowest", "\xc2\x80", Character, 0x80, 2},
    {"two bytes e acute", "\xc3\xa9z", Character, 0xE9, 2},
    {"two bytes highest", "\xdf\xbf", Character, 0x7FF, 2},
    {"three bytes lowest", "\xe0\xa0\x80", Character, 0x800, 3},
    {"three bytes euro", "\xe2\x82\xac", Character, 0x20AC, 3},
    {"just below the surrogates", "\xed\x9f\xbf", Character, 0xD7FF, 3},
    {"just above the surrogates", "\xee\x80\x80", Character, 0xE000, 3},
    {"three bytes highest", "\xef\xbf\xbf", Character, 0xFFFF, 3},
    {"four bytes lowest", "\xf0\x90\x80\x80", Character, 0x10000, 4},
    {"four bytes emoji", "\xf0\x9f\x98\x80", Character, 0x1F600, 4},
    {"four bytes highest", "\xf4\x8f\xbf\xbf", Character, 0x10FFFF, 4},
    // Overlong forms.
    {"overlong nul", "\xc0\x80", Invalid},
    {"overlong two bytes highest", "\xc1\xbf", Invalid},
    {"overlong three bytes", "\xe0\x80\x80", Invalid},
    {"overlong three bytes highest", "\xe0\x9f\xbf", Invalid},
    {"overlong four bytes", "\xf0\x80\x80\x80", Invalid},
    {"overlong four bytes highest", "\xf0\x8f\xbf\xbf", Invalid},
    // Surrogates and what lies past U+10FFFF.
    {"lowest surrogate", "\xed\xa0\x80", Invalid},
    {"highest surrogate", "\xed\xbf\xbf", Invalid},
    {"past the last character", "\xf4\x90\x80\x80", Invalid},
    {"lead byte past the last character", "\xf5\x80\x80\x80", Invalid},
    {"five byte lead", "\xf8\x88\x80\x80\x80", Invalid},
    {"byte ff", "\xff", Invalid},
    // Bytes that do not continue what the first began.
    {"stray continuation", "\x80", Invalid},
    {"stray last continuation", "\xbf\x80", Invalid},
    {"two bytes then ascii", "\xc3\x41", Invalid},
    {"three bytes broken at the third", "\xe2\x82\x41", Invalid},
    {"four bytes broken at the fourth", "\xf0\x9f\x98\x41", Invalid},
    {"lead then a new lead", "\xe2\xc3\xa9", Invalid},
    // Cut short: Incomplete while the bytes so far can still begin a character.
    {"no bytes", "", Incomplete},
    {"two bytes cut", "\xc3", Incomplete},
    {"three bytes cut after one", "\xe2", Incomplete},
    {"three bytes cut after two", "\xe2\x82", Incomplete},
    {"four bytes cut after three", "\xf0\x9f\x98", Incomplete},
    {"four bytes highest cut", "\xf4\x8f", Incomplete},
    {"overlong three bytes cut", "\xe0\x80", Invalid},
    {"overlong four bytes cut", "\xf0\x8f", Invalid},
    {"surrogate cut", "\xed\xa0", Invalid},
    {"past the last character cut", "\xf4\x90", Invalid},
    {"cut sequence broken already", "\xf0\x9f\x41", Invalid},
};

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, GivesTheCharacterOrSaysWhyNot) {
  const Utf8Case& c = GetParam();
  const Utf8Decoded decoded = DecodeUtf8(c.bytes);
  EXPECT_EQ(decoded.status, c.status);
  if (c.status == Character) {
    EXPECT_EQ(decoded.character, c.character);
    EXPECT_EQ(decoded.length, c.length);
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, DecodeUtf8Test, ::testing::ValuesIn(Utf8Cases),
                         test_support::CaseName<Utf8Case>);

// Every character decodes from its encoding, and every beginning of that encoding is
// Incomplete: a reader that waits for more bytes gets the character once they come.
TEST(DecodeUtf8, ReadsBackEveryCharacterAndWaitsOnEveryPartOfIt) {
  for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    char bytes[4];
    const std::size_t length = EncodeUtf8(ch, bytes);
    const Utf8Decoded decoded = DecodeUtf8(std::string_view(bytes, length));
    ASSERT_EQ(decoded.status, Character) << "U+" << std::hex << static_cast<unsigned>(ch);
    ASSERT_EQ(decoded.character, ch);
    ASSERT_EQ(decoded.length, length);
    for (std::size_t cut = 1; cut < length; ++cut) {
      ASSERT_EQ(DecodeUtf8(std::string_view(bytes, cut)).status, Incomplete)
          << "U+" << std::hex << static_cast<unsigned>(ch) << " cut after " << cut;
    }
  }
}

// The C library's own UTF-8 converter decides the same for every first and second byte above
// 7Fh (a third byte is tried in full where the first two may begin a longer character), with
// continuation bytes after them so that no sequence, not even one of the old five- and
// six-byte forms, is cut short.
TEST(DecodeUtf8, AgreesWithTheLibraryConverterOnWholeSequences) {
  const iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
  const auto library_decode = [&](std::string bytes) {
    char32_t out_char = 0;
    char* in_at = bytes.data();
    char* out_at = reinterpret_cast<char*>(&out_char);
    std::size_t in_left = bytes.size(), out_left = sizeof out_char;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // Room for one character only: the conversion stops after the first.
    const std::size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
    const int error = errno;
    const auto used = static_cast<std::size_t>(in_at - bytes.data());
    if (used == 0) {
      EXPECT_TRUE(result == static_cast<std::size_t>(-1) && error == EILSEQ)
          << "the library neither read nor refused the bytes: " << std::strerror(error);
      return Utf8Decoded{Invalid};
    }
    return Utf8Decoded{Character, out_char, used};
  };
  const auto expect_same = [&](const std::string& bytes) {
    const Utf8Decoded ours = DecodeUtf8(bytes);
    const Utf8Decoded library = library_decode(bytes);
    if (ours.status == library.status && ours.character == library.character &&
        ours.length == library.length) {
      return;
    }
    std::string shown;
    for (const char byte : bytes) shown += std::to_string(static_cast<unsigned char>(byte)) + " ";
    ADD_FAILURE() << "bytes " << shown << "decoded as status " << static_cast<int>(ours.status)
                  << ", U+" << std::hex << static_cast<unsigned>(ours.character) << ", length "
                  << ours.length << "; the library: status " << static_cast<int>(library.status)
                  << ", U+" << static_cast<unsigned>(library.character) << ", length "
                  << library.length;
  };
  for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      const std::string two{static_cast<char>(lead), static_cast<char>(second)};
      expect_same(two + "\x80\x80\x80\x80");
      if (lead < 0xE0 || lead > 0xF4 || (second & 0xC0) != 0x80) continue;
      for (unsigned third = 0; third <= 0xFF; ++third) {
        expect_same(two + static_cast<char>(third) + "\x80\x80\x80");
      }
    }
  }
  iconv_close(converter);
}

}  // namespace
}  // namespace velkarn::platform
