// UTF-8 encoding of one character.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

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

}  // namespace platform
