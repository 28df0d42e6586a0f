/*
 * Turns the bytes of file names into characters and back, as UTF-8 or Latin-1. The encoding is
 * fixed_encoding where set, else it is derived from the locale at each request. Decoding moves a
 * shared position forward through the name, and bytes that form no UTF-8 character travel as
 * values above Unicode, so that appending them restores the same bytes.
 */
#include "platform/files/file_name_encoding.h"

#include <cstdint>

#include "platform/text/utf8.h"

namespace velkarn::platform {
namespace {

std::optional<FileNameEncoding> fixed_encoding;

// One UTF-8 character in its shortest form, never a surrogate nor past U+10FFFF; anything
// else, a character cut short by the end of the name too, is one undecodable byte.
char32_t NextUtf8Character(std::string_view name, std::size_t& pos) {
  const Utf8Decoded decoded = DecodeUtf8(name.substr(pos));
  if (decoded.status != Utf8Status::Character) {
    // Only one byte is consumed, so decoding resumes at the very next one. A byte FFh becomes
    // 1100FFh.
    return UndecodableByte + static_cast<std::uint8_t>(name[pos++]);
  }
  pos += decoded.length;
  return decoded.character;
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
  // A Latin-1 byte is its own code point; the unsigned cast keeps E9h from turning negative where
  // char is signed.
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
  // Tested before the encoding, because such a value is no Unicode character to spell: 1100FFh
  // becomes the byte FFh again in both encodings.
  if (IsUndecodable(ch)) {
    name.push_back(static_cast<char>(ch - UndecodableByte));
  } else if (encoding == FileNameEncoding::Utf8) {
    AppendUtf8(name, ch);
  } else {
    name.push_back(ch <= 0xFF ? static_cast<char>(ch) : '?');
  }
}

}  // namespace velkarn::platform
