/// \file
/// The screen's text (code page 437, one code a character) to and from UTF-8: the conversion for
/// any text a program keeps or shows (its data files, its settings, what is typed into its
/// fields, its messages), whatever the locale; file names alone follow the locale's character
/// set (platform/files/file_name_text.h).
/// \ingroup text
#pragma once

#include <string>
#include <string_view>

namespace velkarn::platform {
/// \addtogroup text
/// @{

/// Each code as the character the screen shows for it, in UTF-8; 00h becomes nothing and the
/// control codes 01h..1Fh and 7Fh stay themselves (a tab stays a tab).
std::string Utf8OfScreenText(std::string_view screen_text);
/// UTF-8 as screen text: each character as its code page 437 code, "?" for a character code
/// page 437 lacks and for every byte that is no part of a character.
std::string ScreenTextOfUtf8(std::string_view utf8);

/// @}

}  // namespace velkarn::platform
