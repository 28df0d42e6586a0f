// A real written in a field of fixed width in the scientific form, as the demonstration
// procedures show a variable "as it is".
#pragma once

#include <cstdint>
#include <string>

namespace velkarn::shell {

// A sign position (a blank for positive values and zero, "-" for negative ones), one digit, a
// point, width - 7 more digits, "E", the exponent's sign and the exponent in two digits: width
// - 6 significant digits, at least 2 and at most 11. The value is first rounded to the real
// type's 11 significant digits, then half away from zero at the last digit shown. A field wider
// than the text is filled with blanks in front. Infinities and NaN come out as "inf", "-inf"
// and "nan", right-aligned the same way.
std::string ScientificRealText(double value, std::uint8_t width);

}  // namespace velkarn::shell
