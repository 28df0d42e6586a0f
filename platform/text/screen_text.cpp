/*
 * Converts strings one character at a time between code page 437 and UTF-8, through the code
 * page's table and the UTF-8 decoder.
 */
#include "platform/text/screen_text.h"

#include <cstdint>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace velkarn::platform {

std::string Utf8OfScreenText(std::string_view screen_text) {
  std::string utf8;
  utf8.reserve(screen_text.size());
  for (const char ch : screen_text) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (code == 0x00) continue;
    // The table would turn these codes into glyphs, 01h into U+263A for one, so they bypass it.
    if (code < 0x20 || code == 0x7F) {
      utf8 += ch;
    } else {
      AppendUtf8(utf8, Cp437ToUnicode(code));
    }
  }
  return utf8;
}

std::string ScreenTextOfUtf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Decoded decoded = DecodeUtf8(utf8);
    if (decoded.status != Utf8Status::Character) {
      text += '?';
      utf8.remove_prefix(1);
      continue;
    }
    const auto code = UnicodeToCp437(decoded.character);
    text += code ? static_cast<char>(*code) : '?';
    utf8.remove_prefix(decoded.length);
  }
  return text;
}

}  // namespace velkarn::platform
