/*
 * Pins down the text ScientificRealText gives for a value and a field width: how the width sets
 * the digits shown, how they are rounded, and what happens at extreme widths and for non-finite
 * values.
 */
#include "shell/scientific_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace velkarn::shell_test {
namespace {

struct Case {
  double value;
  // Sign, point and exponent take 6 places and digits the rest: 17 shows 11 digits, 10 shows 4.
  std::uint8_t width;
  std::string text;
};

TEST(ScientificRealTextTest, SignPositionDigitsAndExponent) {
  const std::vector<Case> cases = {
      {-46.3, 17, "-4.6300000000E+01"},
      {0.005, 17, " 5.0000000000E-03"},
      {0, 17, " 0.0000000000E+00"},
      {1, 17, " 1.0000000000E+00"},
      {-0.00012, 17, "-1.2000000000E-04"},
      {1.7014118346e38, 17, " 1.7014118346E+38"},
      {-2.9387358771e-39, 17, "-2.9387358771E-39"},
      {-0.005, 10, "-5.000E-03"},
      {123456.789, 12, " 1.23457E+05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::ScientificRealText(c.value, c.width), c.text) << c.value;
  }
}

// Halves are exact here, so a rounding to nearest-even would show in the last digit.
TEST(ScientificRealTextTest, RoundsHalfAwayFromZeroAndCarriesIntoTheExponent) {
  // The 12th digit is the half: ...902.5 must give 903, where nearest-even would keep 902.
  EXPECT_EQ(shell::ScientificRealText(12345678902.5, 17), " 1.2345678903E+10");
  EXPECT_EQ(shell::ScientificRealText(-12345678904.5, 17), "-1.2345678905E+10");
  EXPECT_EQ(shell::ScientificRealText(99999999999.5, 17), " 1.0000000000E+11");
  // Two digits fit in width 8, so 9.96 rounds to 10 and the exponent goes up by one.
  EXPECT_EQ(shell::ScientificRealText(-9.96, 8), "-1.0E+01");
}

// The stored number counts as its 11 significant digits before the shown ones are rounded.
TEST(ScientificRealTextTest, RoundsToElevenDigitsFirst) {
  // Twelve digits become 1.4500000000 first, then 1.5; the next value already has eleven and stays
  // below the half.
  EXPECT_EQ(shell::ScientificRealText(1.44999999999, 8), " 1.5E+00");
  EXPECT_EQ(shell::ScientificRealText(1.4499999999, 8), " 1.4E+00");
}

TEST(ScientificRealTextTest, DigitsStayBetweenTwoAndElevenAndWideFieldsArePadded) {
  // Width 6 would leave no digits, yet two are shown and the text runs to 8 characters.
  EXPECT_EQ(shell::ScientificRealText(123456, 6), " 1.2E+05");
  EXPECT_EQ(shell::ScientificRealText(123456, 0), " 1.2E+05");
  EXPECT_EQ(shell::ScientificRealText(-46.3, 20), "   -4.6300000000E+01");
}

TEST(ScientificRealTextTest, NonFiniteValues) {
  EXPECT_EQ(shell::ScientificRealText(std::numeric_limits<double>::infinity(), 17),
            std::string(14, ' ') + "inf");
  EXPECT_EQ(shell::ScientificRealText(-std::numeric_limits<double>::infinity(), 5), " -inf");
  EXPECT_EQ(shell::ScientificRealText(std::nan(""), 3), "nan");
}

}  // namespace
}  // namespace velkarn::shell_test
