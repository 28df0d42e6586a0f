/// \file
/// Doubles as decimal text, free of the locale: the forms the value readers and writers use.
/// Where the standard library converts floating point with std::to_chars and std::from_chars,
/// those do the work; elsewhere (a library without them, as on the WebAssembly build) the C
/// library's exact printf and strtod do it under the same contract.
/// \ingroup text
#pragma once

#include <cstddef>
#include <string_view>

namespace velkarn::platform {
/// \addtogroup text
/// @{

/// value (finite) in scientific form with `precision` digits after the point, "d.ddde+dd", every
/// digit exact (rounded to nearest at the last one). Returns the end of what was written, or
/// nullptr when [first, last) is too short.
char* WriteScientific(char* first, char* last, double value, int precision);

/// A decimal number as std::from_chars reads it in its general form: an optional "-", digits
/// with an optional point, an optional exponent (no infinity or NaN spelt out); the whole text
/// must be the number. False, with
/// value untouched, for anything else or a magnitude out of the double's range.
bool ReadDouble(std::string_view text, double& value);

///@{
/// The C library's forms of the same two, for a library without the standard ones; kept
/// callable everywhere so that both can be compared.
char* WriteScientificByPrintf(char* first, char* last, double value, int precision);
bool ReadDoubleByStrtod(std::string_view text, double& value);
///@}

/// @}

}  // namespace velkarn::platform
