/*
 * Writes doubles in scientific form and reads them back, a feature test choosing at compile time
 * what stands behind WriteScientific and ReadDouble. The printf and strtod forms are compiled
 * either way: one writes through a temporary buffer, the other checks the text's grammar first.
 * Both readers store into value only once the whole text is accepted.
 */
#include "platform/text/double_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velkarn::platform {

char* WriteScientificByPrintf(char* first, char* last, double value, int precision) {
  const auto room = static_cast<std::size_t>(last - first);
  // snprintf needs a byte more for its terminating zero, which is not part of the text.
  std::string text(room + 1, '\0');
  const int length = std::snprintf(text.data(), text.size(), "%.*e", precision, value);
  // snprintf returns the length the full text needs even when it cut it short. With precision 2,
  // 1234.5 is "1.23e+03", 8 characters: a room of 8 succeeds, a room of 7 gives nullptr.
  if (length < 0 || static_cast<std::size_t>(length) > room) return nullptr;
  text.copy(first, static_cast<std::size_t>(length));
  return first + length;
}

// strtod also takes blanks, a "+", hexadecimal, "inf" and "nan", and the locale's decimal
// point; the text is checked first to be a number from_chars would read, in the C spelling.
bool ReadDoubleByStrtod(std::string_view text, double& value) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  std::size_t digits = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  }
  // Digits on either side of the point count, so "5." and ".5" pass, while "-" and "." are
  // refused.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent_at = at + 1;
    if (exponent_at < text.size() && (text[exponent_at] == '+' || text[exponent_at] == '-')) {
      ++exponent_at;
    }
    std::size_t exponent_digits = 0;
    while (exponent_at < text.size() && text[exponent_at] >= '0' && text[exponent_at] <= '9') {
      ++exponent_at, ++exponent_digits;
    }
    // For "1e+" the position stays on the "e", so the length check below refuses the text.
    if (exponent_digits > 0) at = exponent_at;
  }
  if (at != text.size()) return false;
  const std::string terminated(text);
  // strtod does not clear errno on success, so an old ERANGE would look like a failure.
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(terminated.c_str(), &end);
  if (errno == ERANGE || end != terminated.c_str() + terminated.size()) return false;
  value = read;
  return true;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

char* WriteScientific(char* first, char* last, double value, int precision) {
  const auto written = std::to_chars(first, last, value, std::chars_format::scientific, precision);
  return written.ec == std::errc() ? written.ptr : nullptr;
}

bool ReadDouble(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  double read_value = 0;
  const auto read = std::from_chars(text.data(), end, read_value);
  // from_chars succeeds on a leading number alone, so "1.5x" is caught only by comparing the end.
  if (read.ec != std::errc() || read.ptr != end) return false;
  value = read_value;
  return true;
}

#else

char* WriteScientific(char* first, char* last, double value, int precision) {
  return WriteScientificByPrintf(first, last, value, precision);
}

bool ReadDouble(std::string_view text, double& value) { return ReadDoubleByStrtod(text, value); }

#endif

}  // namespace velkarn::platform
