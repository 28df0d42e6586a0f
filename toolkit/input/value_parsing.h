/// \file
/// Reading a typed text into its program variable: validation, storing and the canonical text.
/// \ingroup input
#pragma once

#include <cstdint>
#include <string_view>

#include "velkarn/toolkit/input/value_types.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/** \name Result codes of ParseValue */
///@{
inline constexpr std::uint8_t ParseAccepted = 0;  ///< stored, text rewritten in canonical form
inline constexpr std::uint8_t ParseInvalid = 1;   ///< invalid text, nothing stored
inline constexpr std::uint8_t ParseNoTarget = 3;  ///< valid text, but no variable to store into
///@}

/** \name Range of the reals */
///@{
/// The real type's largest magnitude and its smallest nonzero one; smaller magnitudes read as 0.
inline constexpr double MaxRealMagnitude = 1.7014118346e38;
inline constexpr double MinRealMagnitude = 2.9387358771e-39;
///@}

/// Reads text as a value of type type and, when it is valid and target refers to a variable,
/// stores it there (a string is cut to the variable's capacity) and rewrites text in canonical
/// form: integers in decimal without blanks, plus sign or leading zeros, reals as
/// RealToText(value, width, 2), strings unchanged. A real that does not read is read again
/// with a 0 put in front of text, which keeps that 0 even when the result is not 0 (an
/// 80-character text loses its last character). A target of another type than type counts
/// as none.
void ParseValue(String<80>& text, std::uint8_t width, ValueType type, std::uint8_t& result_code,
                ValueTarget target);

/// Integer syntax: leading blanks, an optional + or -, then decimal digits of a magnitude up to
/// 2147483647, or $ and hexadecimal digits of up to 32 bits (- negates). Nothing may follow.
/// Returns false for a text that does not read; value is then untouched.
bool ReadInteger(std::string_view text, std::int32_t& value);

/// Real syntax: leading blanks, an optional + or -, a mantissa of digits with an optional point
/// (5, 5., .5 and . read), an optional exponent E or e with an optional sign and digits, of
/// value -63..63. Nothing may follow. A magnitude above MaxRealMagnitude does not read; a
/// nonzero one below MinRealMagnitude reads as 0. Returns false for a text that does not read;
/// value is then untouched.
bool ReadReal(std::string_view text, double& value);

/// @}

}  // namespace velkarn::toolkit
