/*
 * Checks RealToText against tables of a value, a width, a number of decimals and the expected
 * text. The unrounded value picks fixed or scientific form; the value is then rounded to 11
 * significant digits, and once more to the digits shown. Decimals count in fixed form, width in
 * scientific form. The tables run through ExpectTexts, while the last test calls RealToText
 * directly for extreme values.
 */
#include "toolkit/input/real_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

using namespace velkarn;

namespace {

using toolkit::RealToText;

struct FormatCase {
  double value;
  std::uint8_t width;
  std::uint8_t decimals;
  std::string_view text;
};

void ExpectTexts(std::initializer_list<FormatCase> cases) {
  for (const FormatCase& c : cases) {
    // The two std::uint8_t fields become int in the message because a stream would print them as
    // characters.
    EXPECT_EQ(RealToText(c.value, c.width, c.decimals).view(), c.text)
        << "value " << c.value << ", width " << int{c.width} << ", decimals " << int{c.decimals};
  }
}

TEST(RealToText, DocumentedExamples) {
  ExpectTexts({
      {-46.3, 12, 2, "-46.30"},
      {0.00012, 12, 2, "1.20000E-04"},
      {123456.789, 12, 2, "1.23457E+05"},
      {0, 12, 2, "0.00"},
      {3, 12, 2, "3.00"},
      {0.05, 12, 2, "0.05"},
      {-0.005, 10, 2, "-5.000E-03"},
      {99999.999, 12, 2, "100000.00"},
      {123456, 6, 2, "1.2E+05"},
  });
}

// Fixed form covers zero and magnitudes from 0.01 up to, but not including, 100000. The choice
// comes before rounding, so 99999.999999 stays fixed although it shows as 100000.00.
TEST(RealToText, FormFollowsTheUnroundedValue) {
  ExpectTexts({
      {100000, 12, 2, "1.00000E+05"},
      {-100000, 12, 2, "-1.00000E+05"},
      {99999.999999, 12, 2, "100000.00"},
      {0.01, 12, 2, "0.01"},
      {-0.01, 12, 2, "-0.01"},
      {0.0099999, 12, 2, "9.99990E-03"},
      // Just below 0.01: scientific, even though the shown mantissa rounds up to 1.00000.
      {0.0099999999, 12, 2, "1.00000E-02"},
      {0.009999999, 12, 2, "1.00000E-02"},
  });
}

// The value is rounded to 11 significant digits first, then half away from zero at the last
// shown digit: binary neighbours just below a written half still round up.
TEST(RealToText, RoundsTheElevenDigitValueHalfAwayFromZero) {
  ExpectTexts({
      {1.005, 12, 2, "1.01"},
      {2.675, 12, 2, "2.68"},
      {0.125, 12, 2, "0.13"},
      {-2.675, 12, 2, "-2.68"},
      {-0.125, 12, 2, "-0.13"},
      {0.0009765625, 12, 2, "9.76563E-04"},
      {-0.0009765625, 12, 2, "-9.76563E-04"},
      {1.0049999999, 12, 2, "1.00"},    // 11 digits, below the half
      {1.00499999999, 12, 2, "1.01"},   // 12 digits: rounds to 1.0050000000 first
      {1.004999999949, 12, 2, "1.00"},  // rounds to 1.0049999999 first
      {0.015, 12, 2, "0.02"},
      {1234.5, 12, 0, "1235"},
      {0.5, 12, 0, "1"},
      {0.4, 12, 0, "0"},
  });
}

// A carry through the nines lengthens a fixed text or raises the exponent: 9.96e10 at two digits
// becomes 1.0E+11.
TEST(RealToText, CarryIntoANewLeadingDigit) {
  ExpectTexts({
      {9.995, 12, 2, "10.00"},
      {-999.999, 12, 2, "-1000.00"},
      {999999.5, 12, 2, "1.00000E+06"},
      {-9.9999951e-5, 12, 2, "-1.00000E-04"},
      {0.0999, 12, 1, "0.1"},
      {9.96e10, 6, 2, "1.0E+11"},
  });
}

// The scientific digit count is the width minus 6, held within 2 to 11: width 9 gives 3 digits and
// 16 gives 10. At the minimum the text can exceed the width, as 1.2E+05 does at width 5.
TEST(RealToText, SignificantDigitsFollowTheWidthWithinTwoToEleven) {
  ExpectTexts({
      {123456, 0, 2, "1.2E+05"},
      {123456, 5, 2, "1.2E+05"},
      {123456, 7, 2, "1.2E+05"},
      {-0.00012, 3, 2, "-1.2E-04"},
      {123456, 8, 2, "1.2E+05"},
      {123456, 9, 2, "1.23E+05"},
      {123456.789, 16, 2, "1.234567890E+05"},
      {123456.789, 17, 2, "1.2345678900E+05"},
      {123456.789, 255, 2, "1.2345678900E+05"},
      {1.23456789012345e20, 40, 2, "1.2345678901E+20"},
  });
}

TEST(RealToText, ExponentHasTwoDigitsAcrossTheRealRange) {
  ExpectTexts({
      {1.7014118346e38, 17, 2, "1.7014118346E+38"},
      {-1.7014118346e38, 12, 2, "-1.70141E+38"},
      {2.9387358771e-39, 12, 2, "2.93874E-39"},
      {1e-5, 12, 2, "1.00000E-05"},
      {1.5e9, 9, 2, "1.50E+09"},
  });
}

// Places beyond the eleventh significant digit are filled with zeros: 12345.678901234 becomes
// 12345.67890100000. Negative zero loses its sign.
TEST(RealToText, DecimalsGiveTheDigitsAfterThePointUpToEleven) {
  ExpectTexts({
      {2.5, 12, 0, "3"},
      {-46.3, 12, 1, "-46.3"},
      {1.5, 12, 11, "1.50000000000"},
      {1.5, 12, 200, "1.50000000000"},
      {0, 12, 0, "0"},
      {0, 12, 5, "0.00000"},
      {-0.0, 12, 2, "0.00"},
      {12345.678901234, 12, 11, "12345.67890100000"},
      {0.0123456789012, 12, 11, "0.01234567890"},
  });
}

TEST(RealToText, NoTextIsLongerThanItsForm) {
  // Scientific: n + 5 characters, n + 6 with a minus; fixed: at most "-100000." and 11 digits.
  EXPECT_EQ(RealToText(-1.7014118346e38, 255, 2).size(), 17u);
  EXPECT_EQ(RealToText(-99999.9999999, 12, 11).view(), "-100000.00000000000");
  // The exponent needs three digits here, so the text is one character longer than n + 5.
  EXPECT_EQ(RealToText(std::numeric_limits<double>::max(), 255, 2).view(), "1.7976931349E+308");
  EXPECT_EQ(RealToText(std::numeric_limits<double>::infinity(), 12, 2).view(), "inf");
}

}  // namespace
