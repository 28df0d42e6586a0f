#include "toolkit/virtual_start.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/backend.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/core/memory_pool.h"
#include "platform/virtual/virtual_backend.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/toolkit_init.h"
#include "toolkit/toolkit_state.h"

namespace velkarn::toolkit {
namespace {

namespace virt = platform::virt;

// A first run on a monochrome display that ended while its error box was open, a key still in
// its script; after StartOnVirtualBackend() a second run finds the platform and the toolkit as a
// new process on a colour display does.
TEST(VirtualStartTest, ASecondRunSeesNothingOfTheFirst) {
  StartOnVirtualBackend(MonochromeVideoMode);
  InitToolkit();
  ChooseColorScheme();
  ASSERT_EQ(VideoMode, MonochromeVideoMode);
  DefineStandardWindows();
  SetUpToolkitMenus();
  HelpNumber = 4;
  ErrorNumber = InvalidInputError;
  OpenWindow(*ErrorWindow);
  platform::WriteText("first run");
  virt::PushText("ab");
  EXPECT_EQ(platform::ReadKey(), 'a');
  ASSERT_FALSE(toolkit_state == ToolkitState{});
  ASSERT_NE(virt::ScreenText().find("first run"), std::string::npos);

  StartOnVirtualBackend();

  EXPECT_TRUE(toolkit_state == ToolkitState{}) << "the toolkit's state is not a fresh one";
  EXPECT_EQ(platform::CurrentBackend().VideoMode(), 3);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_EQ(platform::PoolFreeBytes(), platform::PoolCapacity);
  EXPECT_EQ(platform::GetOutputWindow().x1, 1);
  EXPECT_EQ(platform::GetOutputWindow().y2, platform::ScreenRows);
  const std::string blank_row(platform::ScreenColumns, ' ');
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    EXPECT_EQ(virt::RowText(y), blank_row) << "row " << y;
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      EXPECT_EQ(virt::AttrAt(x, y), 0x07) << "column " << x << ", row " << y;
    }
  }
  ChooseColorScheme();
  EXPECT_EQ(VideoMode, 3);
}

}  // namespace
}  // namespace velkarn::toolkit
