// The character set of the locale (LC_CTYPE, as the program has set it): the one decision behind
// the bytes shown on the terminal, the bytes typed on it and the spelling of file names.
//
//   set         shown on the terminal                 typed bytes above 7Fh   file names
//   Utf8        UTF-8                                 UTF-8                   UTF-8
//   Latin1      Latin-1, line drawing, '?'            Latin-1                 Latin-1
//   Ascii       ASCII, line drawing, '?'              UTF-8                   UTF-8
//   Other       ASCII, line drawing, '?'              ignored                 UTF-8
//
// The C and POSIX locales (Ascii) say nothing of the bytes above 7Fh, so what the terminal sends
// there and names are read as UTF-8, as they are in every locale but ISO-8859-1. Of any other
// set (KOI8-R, ISO-8859-5, ...) only its ASCII half is known here.
#pragma once

#include <string_view>

namespace velkarn::platform {

enum class CharacterSet {
  Utf8,
  Latin1,  // ISO-8859-1: each byte is the Unicode character of the same number
  Ascii,
  Other,
};

// The set of a locale whose character set is called `codeset` (nl_langinfo(CODESET)).
CharacterSet CharacterSetOfCodeset(std::string_view codeset);

// The set of the locale in force now.
CharacterSet LocaleCharacterSet();

}  // namespace velkarn::platform
