/*
 * Checks that two ways of writing a double in scientific form, and two ways of reading one, are
 * interchangeable. The writers are compared digit for digit and at the edge of a full buffer; the
 * readers must accept and refuse the same texts.
 */
#include "platform/text/double_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace velkarn::platform {
namespace {

// The exact expansion the value writers take their digits from, and a few short ones.
constexpr int ExactPrecision = 766;

// The 16 extra characters cover what surrounds the fraction digits: a sign, the first digit, the
// point and an exponent as long as e-324, 8 in all. The writers return the end of the text, or
// null when it does not fit.
std::string Scientific(char* (*write)(char*, char*, double, int), double value, int precision) {
  char text[ExactPrecision + 16];
  const char* end = write(text, text + sizeof text, value, precision);
  if (end == nullptr) return "<none>";
  return std::string(text, static_cast<std::size_t>(end - text));
}

TEST(DoubleCharsTest, PrintfFormWritesTheSameDigitsAsTheStandardForm) {
  // Some values test rounding: 2.5 with no decimals is an exact tie, and 9.99999999995e10 with two
  // decimals carries over into 1.00e+11.
  const double values[] = {0.0,
                           1.0,
                           0.1,
                           2.5,
                           1e-5,
                           123456789012.5,
                           9.99999999995e10,
                           1.7e38,
                           2.9e-39,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max()};
  for (const double value : values) {
    for (const int precision : {0, 2, 11, ExactPrecision}) {
      EXPECT_EQ(Scientific(WriteScientificByPrintf, value, precision),
                Scientific(WriteScientific, value, precision))
          << value << " with " << precision << " digits";
    }
  }
  EXPECT_EQ(Scientific(WriteScientificByPrintf, 0.1, 20), "1.00000000000000005551e-01");
}

TEST(DoubleCharsTest, WritersReportTextThatDoesNotFit) {
  char text[7];
  for (auto write : {WriteScientific, WriteScientificByPrintf}) {
    // 1.5e+00 fills all seven characters, so no room may be demanded for a terminating zero. One
    // more decimal makes eight and must be refused.
    EXPECT_EQ(write(text, text + sizeof text, 1.5, 1), text + 7);
    EXPECT_EQ(std::string_view(text, 7), "1.5e+00");
    EXPECT_EQ(write(text, text + sizeof text, 1.5, 2), nullptr);
  }
}

struct ReadCase {
  std::string_view text;
  bool read;
  double value;  // when read
};

TEST(DoubleCharsTest, BothReadersTakeTheSameTexts) {
  // strtod by itself would accept a leading plus, leading blanks and hexadecimal, so those
  // refusals hold its reader to the stricter grammar. Overflow, as in 1e999, also counts as not
  // read.
  const ReadCase cases[] = {
      // clang-format off
      {"0.0e0", true, 0.0},         {"1.5", true, 1.5},
      {"-2.25e1", true, -22.5},     {"12.e+2", true, 1200.0},
      {".5", true, 0.5},            {"1.0e-63", true, 1e-63},
      {"123456789012.345e-3", true, 123456789.012345},
      {"", false, 0},               {"-", false, 0},
      {".", false, 0},              {"+1.0", false, 0},
      {" 1.0", false, 0},           {"1.0 ", false, 0},
      {"1.0e", false, 0},           {"1.0e+", false, 0},
      {"0x1p3", false, 0},          {"1,5", false, 0},
      // clang-format on
      {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    for (auto read : {ReadDouble, ReadDoubleByStrtod}) {
      // No case has the value -7, so finding it afterwards proves that a refused text left the
      // caller's variable untouched.
      double value = -7.0;
      EXPECT_EQ(read(c.text, value), c.read) << '"' << c.text << '"';
      EXPECT_EQ(value, c.read ? c.value : -7.0) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace velkarn::platform
