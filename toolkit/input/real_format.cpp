#include "toolkit/input/real_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/text/double_chars.h"

namespace velkarn::toolkit {
namespace {

// Significant decimal digits that the real type carries.
constexpr int RealDigits = 11;
constexpr int MaxDecimals = 11;
constexpr int MinScientificDigits = 2;

// |value| = d1.d2d3... * 10^exponent with the `count` digits in `digits`; digits past `count`
// are 0.
struct DecimalDigits {
  bool negative = false;
  char digits[RealDigits + 1] = {};
  int count = 0;
  int exponent = 0;

  char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// Keeps the digits before index keep, rounding half away from zero at the last of them. With
// keep 0 the result is either zero (`count` 0) or a 1 one place above the first digit.
void RoundToDigits(DecimalDigits& number, int keep) {
  if (keep >= number.count) return;
  if (keep < 0) {
    number.count = 0;
    return;
  }
  const bool round_up = number.digits[keep] >= '5';
  number.count = keep;
  if (!round_up) return;
  for (int i = keep - 1; i >= 0; --i) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.count = i;  // this 9 becomes a trailing 0
  }
  number.digits[0] = '1';
  number.count = 1;
  ++number.exponent;
}

// A finite nonzero value rounded half away from zero to the real type's 11 significant digits,
// taken from its exact decimal expansion (no double has more than 767 significant digits).
DecimalDigits RealTypeDigits(double value) {
  constexpr int ExactPrecision = 766;
  char expansion[ExactPrecision + 16];
  const char* const written = platform::WriteScientific(expansion, expansion + sizeof expansion,
                                                        std::fabs(value), ExactPrecision);
  // expansion is "d.ddd...e+dd"
  DecimalDigits number;
  number.negative = value < 0;
  number.digits[0] = expansion[0];
  for (int i = 1; i <= RealDigits; ++i) number.digits[i] = expansion[i + 1];
  number.count = RealDigits + 1;
  const char* exponent = expansion + ExactPrecision + 3;  // past "d.", the digits and "e"
  if (*exponent == '+') ++exponent;
  std::from_chars(exponent, written, number.exponent);
  RoundToDigits(number, RealDigits);
  return number;
}

void AppendScientific(String<MaxRealTextLength>& text, DecimalDigits number, int digits) {
  RoundToDigits(number, digits);
  if (number.negative) text += '-';
  text += number.DigitAt(0);
  text += '.';
  for (int i = 1; i < digits; ++i) text += number.DigitAt(i);
  text += 'E';
  text += number.exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(number.exponent);
  if (magnitude < 10) text += '0';
  char exponent[8];
  const auto written = std::to_chars(exponent, exponent + sizeof exponent, magnitude);
  text += std::string_view(exponent, static_cast<std::size_t>(written.ptr - exponent));
}

void AppendFixed(String<MaxRealTextLength>& text, DecimalDigits number, int decimals) {
  // The digit of 10^p has index exponent - p.
  RoundToDigits(number, number.exponent + 1 + decimals);
  if (number.negative) text += '-';
  if (number.count == 0 || number.exponent < 0) {
    text += '0';
  } else {
    for (int p = number.exponent; p >= 0; --p) text += number.DigitAt(number.exponent - p);
  }
  if (decimals == 0) return;
  text += '.';
  for (int p = -1; p >= -decimals; --p) text += number.DigitAt(number.exponent - p);
}

}  // namespace

String<MaxRealTextLength> RealToText(double value, std::uint8_t width, std::uint8_t decimals) {
  String<MaxRealTextLength> text;
  if (!std::isfinite(value)) {
    text = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    return text;
  }
  const double magnitude = std::fabs(value);
  const bool scientific = magnitude >= 100000.0 || (value != 0 && magnitude < 0.01);
  if (value == 0) {
    DecimalDigits zero;
    AppendFixed(text, zero, decimals < MaxDecimals ? decimals : MaxDecimals);
    return text;
  }
  const DecimalDigits number = RealTypeDigits(value);
  if (scientific) {
    int digits = width - 6;
    if (digits < MinScientificDigits) digits = MinScientificDigits;
    if (digits > RealDigits) digits = RealDigits;
    AppendScientific(text, number, digits);
  } else {
    AppendFixed(text, number, decimals < MaxDecimals ? decimals : MaxDecimals);
  }
  return text;
}

}  // namespace velkarn::toolkit
