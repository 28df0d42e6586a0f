/// \file
/// The display text of a real.
/// \ingroup input
#pragma once

#include <cstddef>
#include <cstdint>

#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/// Longest text RealToText returns: "-100000." and 11 decimals.
inline constexpr std::size_t MaxRealTextLength = 19;

/// The display form of value, without leading blanks. Magnitudes from 100000 on and nonzero
/// ones below 0.01 take the scientific form "d.dddE+dd" with width - 6 significant digits (at
/// least 2, at most 11); the others the fixed form with decimals digits after the point (at
/// most 11; no point when decimals is 0). The value is first rounded to the real type's 11
/// significant digits, then half away from zero at the last digit shown; the choice of form
/// looks at the value before rounding. Infinities and NaN come out as "inf", "-inf" and "nan".
String<MaxRealTextLength> RealToText(double value, std::uint8_t width, std::uint8_t decimals);

/// @}

}  // namespace velkarn::toolkit
