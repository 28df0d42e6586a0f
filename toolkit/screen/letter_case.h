/// \file
/// How letters typed at the keyboard reach a program: upper-cased, or as the user typed them.
/// \ingroup screen
#pragma once

#include <cstdint>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Upper turns "a" to "z" into "A" to "Z" (every other character stays as it is); AsTyped keeps
/// each letter's case. Every read and editor upper-cases unless told otherwise.
enum class LetterCase : std::uint8_t { Upper, AsTyped };

/// @}

}  // namespace velkarn::toolkit
