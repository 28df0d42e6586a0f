/*
 * Checks that FitToWidth leaves text that fits unchanged and ends longer text in the byte 0xAF
 * within the width.
 */
#include "toolkit/screen/fitted_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace velkarn::toolkit {
namespace {

TEST(FitToWidthTest, AValueLongerThanItsColumnEndsInTheCutSign) {
  // At width 7, "Buy milk" keeps six bytes and the sign takes the seventh; width 0 has no room
  // even for the sign.
  const struct {
    std::string_view text;
    std::size_t width;
    std::string fitted;
  } cases[] = {
      {"Buy milk", 10, "Buy milk"},
      {"Buy milk", 8, "Buy milk"},
      {"Buy milk", 7, "Buy mi\xAF"},
      {"Buy milk and bread", 4, "Buy\xAF"},
      {"Buy", 1, "\xAF"},
      {"Buy", 0, ""},
      {"", 0, ""},
      {"Caf\x82", 3, "Ca\xAF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitToWidth(c.text, c.width), c.fitted) << c.text << " in " << c.width;
    EXPECT_LE(FitToWidth(c.text, c.width).size(), c.width);
  }
}

}  // namespace
}  // namespace velkarn::toolkit
