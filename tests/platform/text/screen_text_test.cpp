/*
 * Checks the conversion of whole strings between screen codes and UTF-8, including what happens to
 * input that has no counterpart.
 */
#include "platform/text/screen_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velkarn::platform {
namespace {

struct TextCase {
  std::string screen;
  std::string utf8;
};

TEST(ScreenTextTest, TextsGoBothWays) {
  // A tab stays a tab both ways and does not become the glyph of code 09h.
  const TextCase cases[] = {
      {"Anna Berg", "Anna Berg"},
      {"Jos\x82 M\x81ller", "Jos\u00e9 M\u00fcller"},
      {"\xe0\xe1\xe3", "\u03b1\u00df\u03c0"},
      {"a\tb", "a\tb"},
      {"\xc9\xcd\xbb", "\u2554\u2550\u2557"},
      {"", ""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Utf8OfScreenText(c.screen), c.utf8) << c.utf8;
    EXPECT_EQ(ScreenTextOfUtf8(c.utf8), c.screen) << c.utf8;
  }
}

TEST(ScreenTextTest, WhatTheScreenLacksBecomesAQuestionMark) {
  // A character without a code, a stray continuation byte, a cut sequence and an overlong form.
  EXPECT_EQ(ScreenTextOfUtf8("\u20ac1"), "?1");
  // A valid character gives one question mark however many bytes it has; in malformed input each
  // bad byte gives its own.
  EXPECT_EQ(ScreenTextOfUtf8("a\x80z"), "a?z");
  EXPECT_EQ(ScreenTextOfUtf8("x\xc3"), "x?");
  EXPECT_EQ(ScreenTextOfUtf8("\xc0\xaf"), "??");
}

TEST(ScreenTextTest, CodeZeroIsNothing) {
  // The explicit length keeps the zero byte in the string.
  EXPECT_EQ(Utf8OfScreenText(std::string("a\0b", 3)), "ab");
}

}  // namespace
}  // namespace velkarn::platform
