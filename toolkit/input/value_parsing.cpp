/*
 * Turns typed text into a number or a refusal, then into a stored value and a canonical text.
 * ParseValue picks the reader by type, ReadInteger or ReadReal, checks that the target has that
 * type, and only then writes the variable and puts the text in canonical form. Both readers go
 * through the text from the left, must use it up, and write their output only after every test has
 * passed.
 */
#include "toolkit/input/value_parsing.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/text/double_chars.h"
#include "toolkit/input/real_format.h"

namespace velkarn::toolkit {
namespace {

// The limit applies before the sign, so decimal -2147483648 does not read, while -$80000000 gives
// that same value.
constexpr std::int32_t MaxDecimalMagnitude = 2147483647;
constexpr int MaxRealExponent = 63;
constexpr std::size_t TextCapacity = 80;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Reads past leading blanks and an optional sign; returns whether the sign was -.
bool ReadSign(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) return text[at++] == '-';
  return false;
}

template <class Integer>
String<12> DecimalText(Integer value) {
  char digits[12];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return String<12>(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

}  // namespace

bool ReadInteger(std::string_view text, std::int32_t& value) {
  std::size_t at = 0;
  const bool negative = ReadSign(text, at);
  std::uint32_t magnitude = 0;
  const std::size_t first_digit = at;
  if (at < text.size() && text[at] == '$') {
    ++at;
    const std::size_t first_hex = at;
    for (; at < text.size() && HexDigitValue(text[at]) >= 0; ++at) {
      // Up to this bound a further digit still fits in 32 bits. Leading zeros cost nothing:
      // $000000001 reads as 1.
      if (magnitude > 0x0FFFFFFFu) return false;  // a fifth hexadecimal byte
      magnitude = magnitude * 16 + static_cast<std::uint32_t>(HexDigitValue(text[at]));
    }
    if (at == first_hex) return false;
  } else {
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      // 2147483647 passes: at the last digit the bound is (2147483647 - 7) / 10 = 214748364, equal
      // to the magnitude so far. A last digit 8 lowers it to 214748363 and is refused.
      const auto digit = static_cast<std::uint32_t>(text[at] - '0');
      // Tested before the step, so that no magnitude wraps around in 32 bits.
      if (magnitude > (static_cast<std::uint32_t>(MaxDecimalMagnitude) - digit) / 10) {
        return false;
      }
      magnitude = magnitude * 10 + digit;
    }
    if (at == first_digit) return false;
  }
  if (at != text.size()) return false;
  // Negating in 32 bits: -$80000000 stays -2147483648 and -$FFFFFFFF is 1.
  value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}

bool ReadReal(std::string_view text, double& value) {
  std::size_t at = 0;
  const bool negative = ReadSign(text, at);
  const std::size_t integer_start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  const std::string_view integer_digits = text.substr(integer_start, at - integer_start);
  std::string_view fraction_digits;
  const bool has_point = at < text.size() && text[at] == '.';
  if (has_point) {
    const std::size_t fraction_start = ++at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    fraction_digits = text.substr(fraction_start, at - fraction_start);
  }
  if (integer_digits.empty() && !has_point) return false;  // a sign alone, or no mantissa
  int exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool exponent_negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      exponent_negative = text[at++] == '-';
    }
    const std::size_t exponent_start = at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      exponent = exponent * 10 + (text[at] - '0');
      // Tested at each digit, so exponent stays below 640 and the int cannot overflow however many
      // digits follow.
      if (exponent > MaxRealExponent) return false;
    }
    if (at == exponent_start) return false;
    if (exponent_negative) exponent = -exponent;
  }
  if (at != text.size()) return false;

  // The mantissa and exponent again, in the form that ReadDouble reads.
  std::string number(integer_digits.empty() ? std::string_view("0") : integer_digits);
  // Text such as "-.5E-3" becomes "0.5e-3"; the sign is left out and comes back when value is set.
  number += '.';
  number += fraction_digits.empty() ? std::string_view("0") : fraction_digits;
  number += 'e';
  number += DecimalText(exponent).view();
  double magnitude = 0;
  if (!platform::ReadDouble(number, magnitude)) return false;
  if (magnitude > MaxRealMagnitude) return false;
  // Zero and magnitudes below the minimum give plain 0.0 whatever the sign, so "-0" does not yield
  // a negative zero.
  value = magnitude < MinRealMagnitude ? 0.0 : negative ? -magnitude : magnitude;
  return true;
}

void ParseValue(String<80>& text, std::uint8_t width, ValueType type, std::uint8_t& result_code,
                ValueTarget target) {
  std::int32_t integer = 0;
  double real = 0;
  bool valid = false;
  switch (type) {
    case vtLongInt:
      valid = ReadInteger(text, integer);
      break;
    case vtReal:
      valid = ReadReal(text, real);
      if (!valid) {
        // An empty text becomes "0" and reads as 0. The new text stays even when the second read
        // fails: "abc" is left as "0abc".
        String<TextCapacity> retried = "0";
        retried += text.view();
        text = retried;
        valid = ReadReal(text, real);
      }
      break;
    case vtInteger:
      // $FFFF reads as 65535 and is refused here, not taken as -1.
      valid = ReadInteger(text, integer) && integer >= -32768 && integer <= 32767;
      break;
    case vtString:
      valid = true;
      break;
  }
  if (!valid) {
    result_code = ParseInvalid;
    return;
  }
  // A target of none has type 0 and fails here too, so the pointers dereferenced below are never
  // null.
  if (target.Type() != type) {
    result_code = ParseNoTarget;
    return;
  }
  result_code = ParseAccepted;
  switch (type) {
    case vtLongInt:
      *target.LongInt() = integer;
      text = DecimalText(integer);
      break;
    case vtReal:
      *target.Real() = real;
      // The variable keeps the number as read, the text only two decimals: 1.239 is stored and
      // shown as 1.24.
      text = RealToText(real, width, 2);
      break;
    case vtInteger:
      *target.Integer() = static_cast<std::int16_t>(integer);
      text = DecimalText(integer);
      break;
    case vtString:
      target.SetText(text);
      break;
  }
}

}  // namespace velkarn::toolkit
