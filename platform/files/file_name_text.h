/// \file
/// File names and paths between the screen, whose text is code page 437, and the file system,
/// which spells them in the encoding of platform/files/file_name_encoding.h.
/// \ingroup files
#pragma once

#include <string>
#include <string_view>

namespace velkarn::platform {
/// \addtogroup files
/// @{

/// A name or path as it shows on the screen: one code page 437 code for each of its characters,
/// "?" for a character code page 437 lacks (control characters among them) and for every byte
/// that is no part of a character. A cut of the result to n codes is a cut to n characters.
std::string ScreenTextOfName(std::string_view name);

/// Text typed on the screen as the file system spells it: each code stands for the character
/// the screen shows for it (00h for nothing but itself); a character the encoding lacks
/// becomes "?".
std::string NameOfScreenText(std::string_view text);

/// @}

}  // namespace velkarn::platform
