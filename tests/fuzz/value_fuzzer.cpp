// Fuzzes the reading of typed values and the display text of reals, checking what must hold
// for every input:
// - integers: the verdict and value agree with a reading of the text by the C++ library's
//   from_chars, a valid text's canonical form reads again to the same value and the same text,
//   the 16-bit reading agrees with the 32-bit one, and an invalid text changes nothing (the
//   one exception: -2147483648, written in hexadecimal, has no decimal text that reads);
// - reals: a stored value lies in the real type's range, its text is RealToText of it, that
//   text read back lies within half a unit of its last shown digit of the value (plus the
//   rounding to 11 significant digits) and, where the read-back value takes the same form,
//   formats to the same text again;
// - strings: the variable receives the text cut to its capacity;
// - no text is longer than its form allows.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "toolkit/input/real_format.h"
#include "toolkit/input/value_parsing.h"
#include "toolkit/input/value_types.h"
#include "toolkit/short_string.h"

using namespace velkarn;

namespace {

using toolkit::ParseAccepted;
using toolkit::ParseInvalid;
using toolkit::ParseValue;
using toolkit::String;
using toolkit::ValueTarget;

std::string Printable(std::string_view text) {
  std::string shown;
  for (unsigned char ch : text) {
    if (ch >= 0x20 && ch < 0x7F) {
      shown += static_cast<char>(ch);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", ch);
      shown += escaped;
    }
  }
  return shown;
}

[[noreturn]] void Violation(const char* what, std::string_view input, std::string_view output,
                            double value) {
  std::fprintf(stderr, "violation: %s\n  input  \"%s\"\n  output \"%s\"\n  value  %.17g\n", what,
               Printable(input).c_str(), Printable(output).c_str(), value);
  std::abort();
}

#define CHECK(condition, input, output, value)                     \
  do {                                                             \
    if (!(condition)) Violation(#condition, input, output, value); \
  } while (0)

bool IsCanonicalInteger(std::string_view text) {
  if (text == "0") return true;
  std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  if (at >= text.size() || text[at] < '1' || text[at] > '9') return false;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
  }
  return true;
}

// The long integer a text stands for, read without the toolkit: blanks, a sign, then decimal
// digits of a magnitude up to 2147483647 or $ and hexadecimal digits of up to 32 bits, whose
// negation wraps around in 32 bits. Digit strings that fit go through from_chars into 64
// bits; longer ones (leading zeros aside) are past either limit. Returns false for a text
// that does not stand for one.
bool ReferenceLongInteger(std::string_view text, std::int32_t& value) {
  const std::size_t blanks = text.find_first_not_of(' ');
  text.remove_prefix(blanks == std::string_view::npos ? text.size() : blanks);
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const bool hexadecimal = !text.empty() && text[0] == '$';
  if (hexadecimal) text.remove_prefix(1);
  if (text.empty()) return false;
  const std::size_t significant = text.find_first_not_of('0');
  const std::string_view digits =
      significant == std::string_view::npos ? std::string_view("0") : text.substr(significant);
  const std::string_view zeros = text.substr(0, text.size() - digits.size());
  if (zeros.find_first_not_of('0') != std::string_view::npos) return false;
  if (digits.size() > (hexadecimal ? 8u : 18u)) return false;
  std::uint64_t magnitude = 0;  // unsigned: from_chars takes no sign then
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                    hexadecimal ? 16 : 10);
  if (read.ec != std::errc() || read.ptr != digits.data() + digits.size()) return false;
  if (!hexadecimal && magnitude > INT32_MAX) return false;
  if (hexadecimal) {
    const auto bits = static_cast<std::uint32_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
  } else {
    const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
  }
  return true;
}

void CheckIntegers(std::string_view typed) {
  const String<80> original = typed;

  String<80> long_text = original;
  std::int32_t long_value = 123456789;
  std::uint8_t long_code = 255;
  ParseValue(long_text, 12, toolkit::vtLongInt, long_code, long_value);

  String<80> text = original;
  std::int16_t value = 12345;
  std::uint8_t code = 255;
  ParseValue(text, 6, toolkit::vtInteger, code, value);

  CHECK(long_code == ParseAccepted || long_code == ParseInvalid, typed, long_text.view(),
        long_code);
  std::int32_t reference = 0;
  const bool reference_valid = ReferenceLongInteger(typed, reference);
  CHECK((long_code == ParseAccepted) == reference_valid, typed, long_text.view(), long_code);
  CHECK(!reference_valid || long_value == reference, typed, long_text.view(), long_value);
  if (long_code == ParseInvalid) {
    CHECK(long_value == 123456789 && long_text == original, typed, long_text.view(), long_value);
    CHECK(code == ParseInvalid, typed, text.view(), code);
  } else {
    CHECK(IsCanonicalInteger(long_text.view()) && long_text.size() <= 11, typed, long_text.view(),
          long_value);
    std::int32_t expected = 0;
    const auto read =
        std::from_chars(long_text.data(), long_text.data() + long_text.size(), expected);
    CHECK(read.ec == std::errc() && expected == long_value, typed, long_text.view(), long_value);

    String<80> again = long_text;
    std::int32_t again_value = 0;
    std::uint8_t again_code = 255;
    ParseValue(again, 12, toolkit::vtLongInt, again_code, again_value);
    if (long_value == INT32_MIN) {
      // Only hexadecimal reaches -2147483648: its decimal form is out of the decimal range.
      CHECK(again_code == ParseInvalid, typed, again.view(), again_value);
    } else {
      CHECK(again_code == ParseAccepted && again_value == long_value && again == long_text, typed,
            again.view(), again_value);
    }

    const bool fits = long_value >= -32768 && long_value <= 32767;
    CHECK(code == (fits ? ParseAccepted : ParseInvalid), typed, text.view(), code);
    if (fits) {
      CHECK(value == long_value && text == long_text, typed, text.view(), value);
    } else {
      CHECK(value == 12345 && text == original, typed, text.view(), value);
    }
  }
  std::uint8_t none_code = 255;
  String<80> none_text = original;
  ParseValue(none_text, 12, toolkit::vtLongInt, none_code, ValueTarget());
  CHECK(none_code == (long_code == ParseAccepted ? toolkit::ParseNoTarget : ParseInvalid) &&
            none_text == original,
        typed, none_text.view(), none_code);
}

bool IsScientificMagnitude(double value) {
  return std::fabs(value) >= 100000.0 || (value != 0 && std::fabs(value) < 0.01);
}

int ScientificDigits(std::uint8_t width) {
  const int digits = width - 6;
  return digits < 2 ? 2 : digits > 11 ? 11 : digits;
}

// Checks the text RealToText gives for a value the real type can hold.
void CheckRealText(double value, std::uint8_t width, std::uint8_t decimals,
                   std::string_view input) {
  const auto text = toolkit::RealToText(value, width, decimals);
  const std::string_view shown = text.view();
  const bool negative = value < 0;
  const bool scientific = IsScientificMagnitude(value);
  const int shown_decimals = decimals > 11 ? 11 : decimals;
  CHECK(!shown.empty() && shown.front() != ' ' && shown.back() != ' ', input, shown, value);
  CHECK((shown.front() == '-') == negative, input, shown, value);

  double unit = 0;  // the value of one unit in the last shown digit
  if (scientific) {
    const int digits = ScientificDigits(width);
    CHECK(shown.size() == static_cast<std::size_t>(digits + 5 + negative), input, shown, value);
    const std::string_view body = shown.substr(negative);
    CHECK(body[1] == '.' && body[digits + 1] == 'E' &&
              (body[digits + 2] == '+' || body[digits + 2] == '-'),
          input, shown, value);
    int exponent = 0;
    const auto read =
        std::from_chars(body.data() + digits + 3, body.data() + body.size(), exponent);
    CHECK(read.ec == std::errc() && read.ptr == body.data() + body.size(), input, shown, value);
    if (body[digits + 2] == '-') exponent = -exponent;
    unit = std::pow(10.0, exponent - (digits - 1));
  } else {
    const std::size_t point = shown.find('.');
    const std::size_t integer_digits =
        (point == std::string_view::npos ? shown.size() : point) - negative;
    CHECK(integer_digits >= 1 && integer_digits <= 6, input, shown, value);
    if (shown_decimals == 0) {
      CHECK(point == std::string_view::npos, input, shown, value);
    } else {
      CHECK(point != std::string_view::npos &&
                shown.size() - point - 1 == static_cast<std::size_t>(shown_decimals),
            input, shown, value);
    }
    unit = std::pow(10.0, -shown_decimals);
  }
  CHECK(shown.size() <= toolkit::MaxRealTextLength, input, shown, value);

  double read_back = 0;
  const auto read = std::from_chars(shown.data(), shown.data() + shown.size(), read_back);
  CHECK(read.ec == std::errc() && read.ptr == shown.data() + shown.size(), input, shown, value);
  // Half a unit of the last shown digit, half a unit of the 11th significant digit for the
  // rounding that comes first, and a few binary steps for the subtraction.
  const double magnitude = std::fmax(std::fabs(value), std::fabs(read_back));
  const double eleventh_unit =
      value == 0 ? 0 : std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 10);
  const double allowed = 0.5 * unit + 0.5 * eleventh_unit + 8 * magnitude * 0x1p-52;
  CHECK(std::fabs(read_back - value) <= allowed, input, shown, value);

  // A negative value shown as zero ("-0.0") reads back as a zero, which has no sign.
  const bool negative_shown_as_zero = negative && read_back == 0;
  if (IsScientificMagnitude(read_back) == scientific && !negative_shown_as_zero) {
    const auto again = toolkit::RealToText(read_back, width, decimals);
    CHECK(again.view() == shown, input, again.view(), read_back);
  }
}

void CheckReal(std::string_view typed, std::uint8_t width) {
  const String<80> original = typed;
  String<80> text = original;
  double value = -1234.5;
  std::uint8_t code = 255;
  ParseValue(text, width, toolkit::vtReal, code, value);
  CHECK(code == ParseAccepted || code == ParseInvalid, typed, text.view(), code);
  if (code == ParseInvalid) {
    CHECK(value == -1234.5, typed, text.view(), value);
    return;
  }
  CHECK(std::isfinite(value) && std::fabs(value) <= toolkit::MaxRealMagnitude &&
            (value == 0 || std::fabs(value) >= toolkit::MinRealMagnitude),
        typed, text.view(), value);
  CHECK(text == toolkit::RealToText(value, width, 2), typed, text.view(), value);
  CheckRealText(value, width, 2, typed);

  // The canonical text reads again to a value that shows the same, away from the thresholds.
  String<80> again = text;
  double again_value = 0;
  std::uint8_t again_code = 255;
  ParseValue(again, width, toolkit::vtReal, again_code, again_value);
  CHECK(again_code == ParseAccepted, typed, again.view(), again_value);
  if (IsScientificMagnitude(again_value) == IsScientificMagnitude(value)) {
    CHECK(again == text, typed, again.view(), again_value);
  }

  // A mantissa without exponent or blanks that the C library reads whole gives the same value.
  // The text read is the typed one, or after the retry the typed one behind a 0 and cut to 80
  // characters.
  double first_reading = 0;
  String<80> read_text = "0";
  read_text += original.view();
  if (toolkit::ReadReal(original, first_reading)) read_text = original;
  const std::string plain(read_text.view());
  if (!plain.empty() && plain.find_first_not_of("+-.0123456789") == std::string::npos) {
    char* end = nullptr;
    const double expected = std::strtod(plain.c_str(), &end);
    if (end == plain.c_str() + plain.size()) {
      const double in_range = std::fabs(expected) < toolkit::MinRealMagnitude ? 0 : expected;
      CHECK(value == in_range, typed, text.view(), value);
    }
  }
}

void CheckString(std::string_view typed) {
  const String<80> original = typed;
  String<80> text = original;
  String<7> variable = "unset";
  std::uint8_t code = 255;
  ParseValue(text, 12, toolkit::vtString, code, variable);
  CHECK(code == ParseAccepted && text == original && variable.view() == typed.substr(0, 7), typed,
        variable.view(), code);
}

double ReadDouble(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[sizeof(double)] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

// Input: a mode byte, a width byte, a decimals byte, then the text (or the bytes of a double).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t mode = data[0] % 6;
  const std::uint8_t width = data[1];
  const std::uint8_t decimals = data[2];
  const std::string_view typed(reinterpret_cast<const char*>(data + 3), size - 3);
  if (typed.size() > 80 && mode != 4) return 0;
  switch (mode) {
    case 0:
    case 1:
      CheckIntegers(typed);
      break;
    case 2:
      CheckReal(typed, width);
      break;
    case 3:
      CheckString(typed);
      break;
    case 4: {
      const double value = ReadDouble(data + 3, size - 3);
      const double magnitude = std::fabs(value);
      if (value == 0 ||
          (magnitude >= toolkit::MinRealMagnitude && magnitude <= toolkit::MaxRealMagnitude)) {
        CheckRealText(value, width, decimals, typed);
      } else {
        // Outside the real type: only a bounded text.
        CHECK(toolkit::RealToText(value, width, decimals).size() <= toolkit::MaxRealTextLength,
              typed, "", value);
      }
      break;
    }
    case 5: {
      double value = 0;
      if (toolkit::ReadReal(typed, value)) CheckRealText(value, width, decimals, typed);
      break;
    }
  }
  return 0;
}
