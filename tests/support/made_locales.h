// Locales the machine need not have installed, made with localedef (from the sources of the
// Debian package "locales") into a directory of the test program's own, for the tests that run
// under them: set LOCPATH to the directory and LC_ALL to the locale's name.
#pragma once

#include <string>

namespace velkarn::test_support {

// Latin-1 and, as a single-byte set that is neither Latin-1 nor ASCII, KOI8-R.
inline constexpr const char* Latin1Locale = "en_US.ISO-8859-1";
inline constexpr const char* Koi8Locale = "ru_RU.KOI8-R";

// The directory holding both locales, made the first time it is asked for and removed when
// the program ends; empty, with the reason in `why`, when they cannot be made.
std::string MadeLocaleDirectory(std::string& why);

}  // namespace velkarn::test_support
