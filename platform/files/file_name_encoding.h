// How the file system spells names in bytes, and the characters a name's bytes stand for.
//
// Names are UTF-8 unless the locale's character set (character_set.h) is ISO-8859-1, whose names
// are one byte a character. The C and POSIX locales, whose character set is ASCII, say nothing
// about the bytes above 7Fh; their names are taken as UTF-8, which is what ASCII names are too
// and what the key decoder reads from the terminal in those locales.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/character_set.h"

namespace velkarn::platform {

enum class FileNameEncoding { Utf8, Latin1 };

// The encoding of names under a locale of this character set.
FileNameEncoding FileNameEncodingOf(CharacterSet set);
// The encoding of names under a locale whose character set is called `codeset`
// (nl_langinfo(CODESET)).
FileNameEncoding FileNameEncodingOfCodeset(std::string_view codeset);

// The encoding set by SetFileNameEncoding, else the one of the locale in force now.
FileNameEncoding FileNameEncodingInUse();
// Fixes the encoding; std::nullopt follows the locale again.
void SetFileNameEncoding(std::optional<FileNameEncoding> encoding);

// A byte that is no part of any character of the encoding stands for itself as
// UndecodableByte + its value: above every Unicode character, so it equals only itself.
inline constexpr char32_t UndecodableByte = 0x110000;

inline bool IsUndecodable(char32_t ch) { return ch >= UndecodableByte; }

// The character that starts at name[pos], moving pos past its bytes; pos < name.size().
char32_t NextNameCharacter(std::string_view name, std::size_t& pos, FileNameEncoding encoding);

// Every character of a name, in order.
std::u32string NameCharacters(std::string_view name, FileNameEncoding encoding);

// Appends the bytes that spell ch in the encoding; a character the encoding lacks is
// spelt "?". An undecodable byte is appended as the byte it stands for.
void AppendNameCharacter(std::string& name, char32_t ch, FileNameEncoding encoding);

}  // namespace velkarn::platform
