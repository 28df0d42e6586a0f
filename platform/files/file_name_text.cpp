/*
 * Converts names between the file system's encoding and code page 437, one character at a time.
 * Each call asks for the encoding once and uses it throughout. Characters the other side lacks
 * become "?", so a name does not necessarily survive the way to the screen and back.
 */
#include "platform/files/file_name_text.h"

#include <cstdint>
#include <optional>

#include "platform/files/file_name_encoding.h"
#include "platform/text/cp437.h"

namespace velkarn::platform {
namespace {

bool IsControl(char32_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0); }

}  // namespace

std::string ScreenTextOfName(std::string_view name) {
  const FileNameEncoding encoding = FileNameEncodingInUse();
  std::string text;
  text.reserve(name.size());
  for (std::size_t pos = 0; pos < name.size();) {
    const char32_t ch = NextNameCharacter(name, pos, encoding);
    const std::optional<std::uint8_t> code =
        IsUndecodable(ch) || IsControl(ch) ? std::nullopt : UnicodeToCp437(ch);
    text.push_back(code ? static_cast<char>(*code) : '?');
  }
  return text;
}

std::string NameOfScreenText(std::string_view text) {
  const FileNameEncoding encoding = FileNameEncodingInUse();
  std::string name;
  name.reserve(text.size());
  for (char code : text) {
    const auto byte = static_cast<std::uint8_t>(code);
    // Code 0 bypasses the table and stays a zero character. The result can outgrow the reserved
    // size, since one code may take several UTF-8 bytes.
    AppendNameCharacter(name, byte == 0 ? U'\0' : Cp437ToUnicode(byte), encoding);
  }
  return name;
}

}  // namespace velkarn::platform
