/*
 * Checks the colours and cursor scan lines chosen for a video mode against one table that pairs
 * the address of each setting with its value for mode 7 and for the other modes tried. A test
 * starts the toolkit in a mode, or sets the mode and calls ChooseColorScheme, then reads the
 * settings through those addresses. The later tests cover the cell memory pointer and the cursor
 * shape, which depend on the same choice.
 */
#include "toolkit/screen/color_scheme.h"

#include <gtest/gtest.h>

#include "platform/core/console.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/screen_buffer.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

// Holds an address, not a copy, so the one table shows whatever the last start-up or
// ChooseColorScheme left in the setting.
struct Slot {
  const char* name;
  const std::uint8_t* value;
  std::uint8_t monochrome;
  std::uint8_t colour;
};

const Slot Slots[] = {
    {"FrameBackColor", &FrameBackColor, 7, 5},   {"FrameForeColor", &FrameForeColor, 0, 14},
    {"HighForeColor", &HighForeColor, 0, 15},    {"HotKeyColor", &HotKeyColor, 15, 14},
    {"ItemForeColor", &ItemForeColor, 15, 15},   {"MaskedForeColor", &MaskedForeColor, 7, 0},
    {"HighBackColor", &HighBackColor, 7, 4},     {"ListBackColor", &ListBackColor, 0, 3},
    {"ListForeColor", &ListForeColor, 7, 15},    {"ValueBackColor", &ValueBackColor, 0, 0},
    {"ValueForeColor", &ValueForeColor, 15, 14}, {"InputForeColor", &InputForeColor, 0, 14},
    {"InputBackColor", &InputBackColor, 7, 1},   {"ScreenForeColor", &ScreenForeColor, 15, 15},
    {"ScreenBackColor", &ScreenBackColor, 0, 1}, {"StatusForeColor", &StatusForeColor, 0, 0},
    {"StatusBackColor", &StatusBackColor, 7, 7}, {"CursorStartLine", &CursorStartLine, 12, 7},
    {"CursorEndLine", &CursorEndLine, 13, 8},
};

class ColorSchemeTest : public ToolkitTest {};

TEST_F(ColorSchemeTest, VideoMode7TakesTheMonochromeColumn) {
  StartUp(7);
  EXPECT_EQ(VideoMode, 7);
  for (const Slot& slot : Slots) EXPECT_EQ(*slot.value, slot.monochrome) << slot.name;
}

TEST_F(ColorSchemeTest, EveryOtherModeTakesTheColourColumn) {
  // 6 and 8 sit on either side of 7 and 255 is the largest byte, so a range test in place of an
  // exact match with 7 would fail here.
  for (std::uint8_t mode : {0, 2, 3, 6, 8, 255}) {
    StartUp(mode);
    EXPECT_EQ(VideoMode, mode);
    for (const Slot& slot : Slots) {
      EXPECT_EQ(*slot.value, slot.colour) << slot.name << " in mode " << int(mode);
    }
  }
}

TEST_F(ColorSchemeTest, OverwritesEverySlotAgain) {
  StartUp(7);
  ChooseColorScheme();
  virt::SetVideoMode(3);
  // The mode 7 values are still in place at this call, so a slot it skipped would show:
  // HighBackColor would stay 7 instead of becoming 4.
  ChooseColorScheme();
  for (const Slot& slot : Slots) EXPECT_EQ(*slot.value, slot.colour) << slot.name;
}

TEST_F(ColorSchemeTest, VideoBufferIsTheCellMemoryOnBothDisplays) {
  for (std::uint8_t mode : {7, 3}) {
    test_support::FreshProcess(mode);
    // The null pointer after a fresh start proves that the address checked below was set by
    // ChooseColorScheme.
    ASSERT_EQ(VideoBuffer, nullptr);
    ChooseColorScheme();
    EXPECT_EQ(VideoBuffer, platform::CellMemory()) << "mode " << int(mode);
  }
}

TEST_F(ColorSchemeTest, ShowCursorUsesTheSchemesScanLines) {
  for (const auto& [mode, start, end] :
       {std::array<std::uint8_t, 3>{7, 12, 13}, std::array<std::uint8_t, 3>{3, 7, 8}}) {
    StartUp(mode);
    // Hiding first changes both scan lines, so ShowCursor has to bring back the scheme's pair,
    // such as 12 and 13 in mode 7.
    HideCursor();
    EXPECT_EQ(platform::GetCursorShape().start_line, 0x20);
    EXPECT_EQ(platform::GetCursorShape().end_line, 0);
    EXPECT_FALSE(platform::GetScreenCursor().visible);
    ShowCursor();
    EXPECT_EQ(platform::GetCursorShape().start_line, start) << "mode " << int(mode);
    EXPECT_EQ(platform::GetCursorShape().end_line, end) << "mode " << int(mode);
    EXPECT_TRUE(platform::GetScreenCursor().visible);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
