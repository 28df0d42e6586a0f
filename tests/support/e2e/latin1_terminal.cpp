/*
 * Each input byte yields at most two output bytes, Esc and a letter or a UTF-8 pair, so the space
 * reserved up front is enough.
 */
#include "tests/support/e2e/latin1_terminal.h"

#include "platform/text/utf8.h"

namespace velkarn::e2e {

std::string Latin1TerminalAsUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0) {
      out += '\x1b';
      out += static_cast<char>(byte - 0x40);
    } else {
      platform::AppendUtf8(out, byte);
    }
  }
  return out;
}

}  // namespace velkarn::e2e
