/*
 * Defines the help, error and user input windows on colour and monochrome displays and checks
 * their fields, their place in the memory pool and the cells they draw. Each test calls
 * DefineStandardWindows before it uses the window pointers. The display must be started before
 * that call, because the input window's colours depend on it; the fixture starts mode 3, and tests
 * that need mode 7 start again.
 */
#include "toolkit/screen/standard_windows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/memory_pool.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

// Listed in the order the expectations write them: background before foreground for the frame,
// foreground before background for the text. So 5, 14, 15, 3 means a frame of 14 on 5 and text of
// 15 on 3.
struct WindowFields {
  std::uint8_t x, y, width, height;
  std::string_view title;
  std::uint8_t frame_back, frame_fore, text_fore, text_back;
};

void ExpectFields(const PopupWindow& window, const WindowFields& expected) {
  EXPECT_EQ(window.X, expected.x);
  EXPECT_EQ(window.Y, expected.y);
  EXPECT_EQ(window.Width, expected.width);
  EXPECT_EQ(window.Height, expected.height);
  EXPECT_EQ(window.Title.view(), expected.title);
  EXPECT_EQ(window.FrameBack, expected.frame_back);
  EXPECT_EQ(window.FrameFore, expected.frame_fore);
  EXPECT_EQ(window.TextFore, expected.text_fore);
  EXPECT_EQ(window.TextBack, expected.text_back);
}

// The pool hands out its bytes in order: whatever DefineStandardWindows takes from it lies
// between a byte taken before and a byte taken after.
struct PoolRange {
  const std::uint8_t* first;
  const std::uint8_t* last;
  bool Holds(const void* p, std::size_t size) const {
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    // The first mark is itself a taken byte, so a block must begin after it; a block may end right
    // where the last mark begins.
    return bytes > first && bytes + size <= last;
  }
};

const std::uint8_t* PoolMark() {
  return static_cast<const std::uint8_t*>(platform::PoolAllocate(1, 1));
}

class StandardWindowsTest : public ToolkitTest {};

TEST_F(StandardWindowsTest, FieldsOnAColourDisplay) {
  DefineStandardWindows();
  ExpectFields(*UserInputWindow, {5, 13, 70, 1, "User Input", 5, 14, 15, 3});
  EXPECT_EQ(UserInputWindow->ExtraFore, 14);
  EXPECT_EQ(UserInputWindow->ExtraBack, 1);
  ExpectFields(*HelpWindow, {5, 5, 70, 6, "Help on Current Choices", 5, 14, 15, 4});
  ExpectFields(*ErrorWindow, {5, 10, 70, 5, "Error!  <esc> to resume", 0, 14, 15, 4});
}

TEST_F(StandardWindowsTest, FieldsOnAMonochromeDisplay) {
  StartUp(7);
  DefineStandardWindows();
  ExpectFields(*UserInputWindow, {5, 13, 70, 1, "User Input", 7, 0, 7, 0});
  EXPECT_EQ(UserInputWindow->ExtraFore, 0);
  EXPECT_EQ(UserInputWindow->ExtraBack, 7);
  // The help and error windows keep their colours on every display.
  ExpectFields(*HelpWindow, {5, 5, 70, 6, "Help on Current Choices", 5, 14, 15, 4});
  ExpectFields(*ErrorWindow, {5, 10, 70, 5, "Error!  <esc> to resume", 0, 14, 15, 4});
}

TEST_F(StandardWindowsTest, BuffersComeFromThePoolAndAreShared) {
  const std::uint8_t* first = PoolMark();
  const std::size_t free_before = platform::PoolFreeBytes();
  DefineStandardWindows();
  const PoolRange pool{first, PoolMark()};
  // At least, not exactly: the closing mark's own byte is counted here, and alignment may add
  // more.
  EXPECT_GE(free_before - platform::PoolFreeBytes(), 2240u + 1000u + 3 * sizeof(PopupWindow));
  EXPECT_EQ(MessageBuffer.size, 2240u);
  EXPECT_EQ(InputBuffer.size, 1000u);
  EXPECT_EQ(HelpWindow->Buffer.bytes, MessageBuffer.bytes);
  EXPECT_EQ(ErrorWindow->Buffer.bytes, MessageBuffer.bytes);
  EXPECT_EQ(UserInputWindow->Buffer.bytes, InputBuffer.bytes);
  EXPECT_EQ(HelpWindow->Buffer.size, 2240u);
  EXPECT_EQ(UserInputWindow->Buffer.size, 1000u);
  for (const PopupWindow* window : {HelpWindow, ErrorWindow, UserInputWindow}) {
    EXPECT_TRUE(pool.Holds(window, sizeof(PopupWindow)));
    // Every window's cells fit its buffer.
    EXPECT_LE(2u * (window->Width + 2) * (window->Height + 2), window->Buffer.size);
  }
  EXPECT_TRUE(pool.Holds(MessageBuffer.bytes, MessageBuffer.size));
  EXPECT_TRUE(pool.Holds(InputBuffer.bytes, InputBuffer.size));
}

TEST_F(StandardWindowsTest, TitlesStandWhereTheyBelong) {
  DefineStandardWindows();
  for (const auto& [window, column, row] :
       {std::tuple{HelpWindow, 29, 5}, std::tuple{ErrorWindow, 29, 10},
        std::tuple{UserInputWindow, 36, 13}}) {
    const ScreenState before = ScreenState::Take();
    OpenWindow(*window);
    const std::string title(window->Title.view());
    // String positions count from zero, so column - 2 is the cell left of the title: for column 29
    // the slice is cells 28 to 52, a line, 23 characters and a line.
    EXPECT_EQ(virt::RowBytes(row).substr(column - 2, title.size() + 2),
              std::string("\xC4\xC4").insert(1, title));
    EXPECT_EQ(virt::CharAt(5, row), 0xDA);
    // The right edge is X + Width + 1 = 5 + 70 + 1.
    EXPECT_EQ(virt::CharAt(76, row), 0xBF);
    EXPECT_EQ(virt::CharAt(76, row + window->Height + 1), 0xD9);
    CloseWindow(*window);
    EXPECT_TRUE(SameScreen(ScreenState::Take(), before)) << title;
  }
}

TEST_F(StandardWindowsTest, HelpAndErrorWindowsLookTheSameOnBothDisplays) {
  std::string screens[2];
  for (int i = 0; i < 2; ++i) {
    StartUp(i == 0 ? 7 : 3);
    DefineStandardWindows();
    OpenWindow(*HelpWindow);
    OpenWindow(*ErrorWindow);
    const std::uint8_t* cells = platform::CellMemory();
    // Copied now, because the next pass starts the display again and draws over the cells.
    screens[i].assign(reinterpret_cast<const char*>(cells), platform::CellMemorySize);
  }
  EXPECT_TRUE(screens[0] == screens[1]);
  // Background in the high four bits, foreground in the low: 0x5E is 14 on 5. These cells are from
  // the mode 3 pass, and the comparison above carries them over to mode 7.
  EXPECT_EQ(virt::AttrAt(5, 5), 0x5E);
  EXPECT_EQ(virt::AttrAt(5, 10), 0x0E);
  EXPECT_EQ(virt::AttrAt(6, 11), 0x4F);
}

}  // namespace
}  // namespace velkarn::toolkit_test
