#include "toolkit/toolkit_init.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/keyboard.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

TEST(InitToolkit, FillsNumberKeysClearsSuppressionAndSetsScreenColours) {
  test_support::FreshProcess(3);
  SuppressWindows = true;
  InitToolkit();

  const std::string_view number_keys("\x08\x0D\x1B+-.0123456789E");
  for (int ch = 0; ch < 256; ++ch) {
    const bool expected = number_keys.find(static_cast<char>(ch)) != std::string_view::npos;
    EXPECT_EQ(NumberKeys.Contains(static_cast<std::uint8_t>(ch)), expected) << "character " << ch;
  }
  EXPECT_FALSE(SuppressWindows);
  EXPECT_EQ(ScreenForeColor, 15);
  EXPECT_EQ(ScreenBackColor, 1);
}

TEST(InitToolkit, TheColourSchemeOverwritesTheScreenColours) {
  test_support::FreshStart(7);
  EXPECT_EQ(ScreenForeColor, 15);
  EXPECT_EQ(ScreenBackColor, 0);
}

// F1 reaches the help viewer through the start-up, not by itself: after the reset of the
// globals it is a key like any other, and InitToolkit makes it show the help (here its notice,
// waiting for an Esc that never comes).
TEST(InitToolkit, MakesF1ShowTheHelp) {
  test_support::FreshProcess(3);
  virt::PushExtended(platform::scan::F1);
  char key = 0;
  EXPECT_EQ(ReadCommand(key), cmdF1);
  EXPECT_EQ(key, '*');

  InitToolkit();
  ChooseColorScheme();
  DefineStandardWindows();
  HelpNumber = 7;
  virt::PushExtended(platform::scan::F1);
  EXPECT_THROW(ReadCommand(key), virt::KeysExhausted);
  EXPECT_EQ(virt::RowBytes(6).substr(5, 45), "Help file was not found upon initialization..");
  EXPECT_EQ(virt::RowBytes(7).substr(5, 15), "Help number = 7");
}

}  // namespace
}  // namespace velkarn::toolkit_test
