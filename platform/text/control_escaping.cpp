#include "platform/text/control_escaping.h"

namespace platform {
namespace {

// The length of the valid UTF-8 sequence at the start of `text` that encodes a character from
// U+00A0 up, or 0 when there is none (invalid, overlong, a surrogate, beyond U+10FFFF, cut
// short, or a C1 control).
std::size_t PrintableSequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length;
  char32_t point;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte & 0x3F);
  }
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < Smallest[length] || point > 0x10FFFF) return 0;
  if (point >= 0xD800 && point <= 0xDFFF) return 0;
  if (point <= 0x9F) return 0;  // C1 control
  return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += "\\x";
  out += Hex[byte >> 4];
  out += Hex[byte & 0x0F];
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    const std::size_t printable = byte >= 0x20 && byte < 0x7F ? 1
                                  : byte >= 0x80              ? PrintableSequenceLength(text)
                                                              : 0;
    if (printable > 0) {
      out.append(text.substr(0, printable));
      text.remove_prefix(printable);
    } else {
      AppendEscaped(out, byte);
      text.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace platform
