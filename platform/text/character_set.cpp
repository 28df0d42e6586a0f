#include "platform/text/character_set.h"

#include <langinfo.h>

namespace velkarn::platform {

CharacterSet CharacterSetOfCodeset(std::string_view codeset) {
  if (codeset == "UTF-8") return CharacterSet::Utf8;
  if (codeset == "ISO-8859-1") return CharacterSet::Latin1;
  // glibc's name for the ASCII of the C and POSIX locales, and the plain ones.
  if (codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII") {
    return CharacterSet::Ascii;
  }
  return CharacterSet::Other;
}

CharacterSet LocaleCharacterSet() {
  const char* codeset = nl_langinfo(CODESET);
  return CharacterSetOfCodeset(codeset != nullptr ? codeset : "");
}

}  // namespace velkarn::platform
