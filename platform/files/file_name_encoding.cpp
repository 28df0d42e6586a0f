#include "platform/files/file_name_encoding.h"

#include <cstdint>

#include "platform/text/utf8.h"

namespace platform {
namespace {

std::optional<FileNameEncoding> fixed_encoding;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// One UTF-8 character in its shortest form, never a surrogate nor past U+10FFFF; anything
// else is one undecodable byte.
char32_t NextUtf8Character(std::string_view name, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(name[pos + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t value = 0;
  std::uint8_t second_low = 0x80, second_high = 0xBF;  // what the second byte may be
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) second_low = 0xA0;   // shorter forms
    if (lead == 0xED) second_high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) second_low = 0x90;   // shorter forms
    if (lead == 0xF4) second_high = 0x8F;  // past U+10FFFF
  }
  bool valid = length != 0 && pos + length <= name.size() && byte(1) >= second_low &&
               byte(1) <= second_high;
  for (std::size_t i = 1; valid && i < length; ++i) {
    valid = IsContinuation(byte(i));
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (!valid) {
    ++pos;
    return UndecodableByte + lead;
  }
  pos += length;
  return value;
}

}  // namespace

FileNameEncoding FileNameEncodingOf(CharacterSet set) {
  return set == CharacterSet::Latin1 ? FileNameEncoding::Latin1 : FileNameEncoding::Utf8;
}

FileNameEncoding FileNameEncodingOfCodeset(std::string_view codeset) {
  return FileNameEncodingOf(CharacterSetOfCodeset(codeset));
}

FileNameEncoding FileNameEncodingInUse() {
  if (fixed_encoding) return *fixed_encoding;
  return FileNameEncodingOf(LocaleCharacterSet());
}

void SetFileNameEncoding(std::optional<FileNameEncoding> encoding) { fixed_encoding = encoding; }

char32_t NextNameCharacter(std::string_view name, std::size_t& pos, FileNameEncoding encoding) {
  if (encoding == FileNameEncoding::Utf8) return NextUtf8Character(name, pos);
  return static_cast<std::uint8_t>(name[pos++]);
}

std::u32string NameCharacters(std::string_view name, FileNameEncoding encoding) {
  std::u32string characters;
  for (std::size_t pos = 0; pos < name.size();) {
    characters.push_back(NextNameCharacter(name, pos, encoding));
  }
  return characters;
}

void AppendNameCharacter(std::string& name, char32_t ch, FileNameEncoding encoding) {
  if (IsUndecodable(ch)) {
    name.push_back(static_cast<char>(ch - UndecodableByte));
  } else if (encoding == FileNameEncoding::Utf8) {
    AppendUtf8(name, ch);
  } else {
    name.push_back(ch <= 0xFF ? static_cast<char>(ch) : '?');
  }
}

}  // namespace platform
