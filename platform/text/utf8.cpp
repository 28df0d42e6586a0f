#include "platform/text/utf8.h"

namespace velkarn::platform {

Utf8Decoded DecodeUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Utf8Status::Character, lead, 1};
  std::size_t length;
  char32_t character;
  // The range the second byte must lie in; it alone rules out the overlong forms, the
  // surrogates and what lies past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // shorter forms
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // shorter forms
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return {Utf8Status::Invalid};  // a continuation byte, or one UTF-8 never uses
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Status::Incomplete};
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < low || byte > high) return {Utf8Status::Invalid};
    low = 0x80;
    high = 0xBF;
    character = (character << 6) | (byte & 0x3F);
  }
  return {Utf8Status::Character, character, length};
}

}  // namespace velkarn::platform
