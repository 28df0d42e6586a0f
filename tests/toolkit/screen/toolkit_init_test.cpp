/*
 * Checks what InitToolkit leaves in the toolkit's globals, and that ChooseColorScheme, called
 * after it, replaces the background colour on a monochrome display.
 */
#include "toolkit/screen/toolkit_init.h"

#include <gtest/gtest.h>

#include <string_view>

#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

TEST(InitToolkit, FillsNumberKeysClearsSuppressionAndSetsScreenColours) {
  virt::Reset();
  ResetToolkitGlobals();
  // Set beforehand so that the false below can only come from InitToolkit.
  SuppressWindows = true;
  InitToolkit();

  const std::string_view number_keys("\x08\x0D\x1B+-.0123456789E");
  // All 256 values are tried, so an extra member of the set fails as well as a missing one.
  for (int ch = 0; ch < 256; ++ch) {
    const bool expected = number_keys.find(static_cast<char>(ch)) != std::string_view::npos;
    EXPECT_EQ(NumberKeys.Contains(static_cast<std::uint8_t>(ch)), expected) << "character " << ch;
  }
  EXPECT_FALSE(SuppressWindows);
  EXPECT_EQ(ScreenForeColor, 15);
  EXPECT_EQ(ScreenBackColor, 1);
}

TEST(InitToolkit, TheColourSchemeOverwritesTheScreenColours) {
  virt::Reset();
  virt::SetVideoMode(7);
  ResetToolkitGlobals();
  InitToolkit();
  ChooseColorScheme();
  EXPECT_EQ(ScreenForeColor, 15);
  EXPECT_EQ(ScreenBackColor, 0);
}

}  // namespace
}  // namespace toolkit_test
