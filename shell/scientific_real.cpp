/*
 * Writes a double in scientific form by rounding its decimal digits as text. ExactDigits supplies
 * all the digits, so a half is judged on the true value; RoundTo then shortens them, and
 * ScientificRealText sets sign, point and exponent around the result.
 */
#include "shell/scientific_real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/text/double_chars.h"

namespace velkarn::shell {
namespace {

constexpr int RealDigits = 11;
constexpr int MinDigits = 2;

// |value| = d1.d2d3... * 10^exponent.
struct Mantissa {
  std::string digits;
  int exponent = 0;
};

// The exact decimal expansion of |value| (no double has more than 767 significant digits).
Mantissa ExactDigits(double value) {
  constexpr int ExactPrecision = 766;
  // The 16 extra characters hold the first digit, the point and the exponent part.
  char expansion[ExactPrecision + 16];
  const char* const written = platform::WriteScientific(expansion, expansion + sizeof expansion,
                                                        std::fabs(value), ExactPrecision);
  // expansion is "d.ddd...e+dd"
  const std::string_view text(expansion, static_cast<std::size_t>(written - expansion));
  Mantissa number;
  number.digits.push_back(text[0]);
  number.digits.append(text.substr(2, ExactPrecision));
  // Skips the first digit, the point, 766 digits and the "e".
  std::string_view exponent = text.substr(ExactPrecision + 3);
  // std::from_chars accepts a minus sign but no plus sign.
  if (exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), number.exponent);
  return number;
}

// Keeps the first `keep` digits, rounding half away from zero at the last of them.
void RoundTo(Mantissa& number, std::size_t keep) {
  if (number.digits.size() <= keep) return;
  const bool round_up = number.digits[keep] >= '5';
  number.digits.resize(keep);
  if (!round_up) return;
  for (std::size_t i = keep; i-- > 0;) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.digits[i] = '0';
  }
  // Reached only when every kept digit was 9: 9.96 kept to two digits becomes "00", then "10" with
  // the exponent raised by 1.
  number.digits.front() = '1';
  ++number.exponent;
}

}  // namespace

std::string ScientificRealText(double value, std::uint8_t width) {
  // Width 12 gives 6 digits; width 5 is raised to 2.
  const int digits = std::clamp(width - 6, MinDigits, RealDigits);
  std::string text;
  if (std::isnan(value)) {
    text = "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else {
    Mantissa number = ExactDigits(value);
    RoundTo(number, RealDigits);
    // The second rounding works on the first one's result: 1.4499999999999 becomes 1.4500000000
    // and then, at two digits, 1.5.
    RoundTo(number, static_cast<std::size_t>(digits));
    text.push_back(value < 0 ? '-' : ' ');
    text.push_back(number.digits.front());
    text.push_back('.');
    text.append(number.digits, 1, std::string::npos);
    text.push_back('E');
    text.push_back(number.exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(number.exponent);
    if (magnitude < 10) text.push_back('0');
    text.append(std::to_string(magnitude));
  }
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace velkarn::shell
