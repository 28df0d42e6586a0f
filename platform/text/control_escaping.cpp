#include "platform/text/control_escaping.h"

#include "platform/text/utf8.h"

namespace velkarn::platform {
namespace {

// The length of the valid UTF-8 sequence at the start of `text` that encodes a character from
// U+00A0 up, or 0 when there is none (invalid, overlong, a surrogate, beyond U+10FFFF, cut
// short, or a C1 control).
std::size_t PrintableSequenceLength(std::string_view text) {
  const Utf8Decoded decoded = DecodeUtf8(text);
  if (decoded.status != Utf8Status::Character || decoded.character <= 0x9F) return 0;
  return decoded.length;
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

}  // namespace velkarn::platform
