// UTF-8: one character encoded, and the character at the start of some bytes decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velkarn::platform {

// Writes the UTF-8 form of ch into out, which has room for 4 bytes; returns the bytes used.
inline std::size_t EncodeUtf8(char32_t ch, char* out) {
  auto put = [out](std::size_t i, char32_t value) { out[i] = static_cast<char>(value); };
  if (ch < 0x80) {
    put(0, ch);
    return 1;
  }
  if (ch < 0x800) {
    put(0, 0xC0 | (ch >> 6));
    put(1, 0x80 | (ch & 0x3F));
    return 2;
  }
  if (ch < 0x10000) {
    put(0, 0xE0 | (ch >> 12));
    put(1, 0x80 | ((ch >> 6) & 0x3F));
    put(2, 0x80 | (ch & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (ch >> 18));
  put(1, 0x80 | ((ch >> 12) & 0x3F));
  put(2, 0x80 | ((ch >> 6) & 0x3F));
  put(3, 0x80 | (ch & 0x3F));
  return 4;
}

inline void AppendUtf8(std::string& out, char32_t ch) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(ch, bytes));
}

enum class Utf8Status : std::uint8_t {
  Character,   // a character in its shortest form, `length` bytes long
  Incomplete,  // the bytes end inside a sequence that may still become a character
  Invalid,     // the first byte begins no character, or a byte after it does not continue it
};

struct Utf8Decoded {
  Utf8Status status = Utf8Status::Incomplete;
  char32_t character = 0;  // for Character
  std::size_t length = 0;  // for Character
};

// The character at the start of `bytes`. Only the shortest form of a character up to U+10FFFF
// other than a surrogate is one; an overlong form, a surrogate or a value past U+10FFFF is
// Invalid as soon as its first two bytes show it, so a sequence cut short is Incomplete only
// while what came so far can still begin a character. No bytes at all are Incomplete.
Utf8Decoded DecodeUtf8(std::string_view bytes);

}  // namespace velkarn::platform
