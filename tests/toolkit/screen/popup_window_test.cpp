#include "toolkit/screen/popup_window.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

using toolkit::CloseWindow;
using toolkit::OpenWindow;
using toolkit::PopupWindow;

PopupWindow MakeWindow(std::uint8_t x, std::uint8_t y, std::uint8_t width, std::uint8_t height,
                       std::string_view title = "") {
  PopupWindow window{};
  window.X = x;
  window.Y = y;
  window.Width = width;
  window.Height = height;
  window.Title = title;
  window.Buffer = toolkit::NewScreenBuffer(2 * (width + 2) * (height + 2));
  window.FrameBack = 5;
  window.FrameFore = 14;
  window.TextFore = 15;
  window.TextBack = 4;
  return window;
}

std::uint8_t Attribute(std::uint8_t fore, std::uint8_t back) {
  return static_cast<std::uint8_t>(back << 4 | fore);
}

// `left`, then `count` times `fill`, then `right`: one line of a frame.
std::string FrameLine(char left, char fill, std::size_t count, char right) {
  std::string line(count + 2, fill);
  line.front() = left;
  line.back() = right;
  return line;
}

// Row y from column x1 to x2 as code page 437 bytes.
std::string Cells(int x1, int x2, int y) { return virt::RowBytes(y).substr(x1 - 1, x2 - x1 + 1); }

class PopupWindowTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    platform::CurrentColor = 0x07;
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
  }
};

TEST_F(PopupWindowTest, OpenDrawsFrameAndClearsTheInteriorAsOutputWindow) {
  PopupWindow window = MakeWindow(10, 6, 20, 4);
  OpenWindow(window);

  const std::uint8_t frame = Attribute(14, 5);
  EXPECT_EQ(Cells(10, 31, 6), FrameLine('\xDA', '\xC4', 20, '\xBF'));
  EXPECT_EQ(Cells(10, 31, 11), FrameLine('\xC0', '\xC4', 20, '\xD9'));
  for (int y = 7; y <= 10; ++y) {
    EXPECT_EQ(Cells(10, 31, y), FrameLine('\xB3', ' ', 20, '\xB3')) << "row " << y;
    for (int x = 11; x <= 30; ++x) ASSERT_EQ(virt::AttrAt(x, y), Attribute(15, 4)) << x << "," << y;
  }
  for (int x = 10; x <= 31; ++x) {
    EXPECT_EQ(virt::AttrAt(x, 6), frame) << x;
    EXPECT_EQ(virt::AttrAt(x, 11), frame) << x;
  }
  EXPECT_EQ(virt::AttrAt(10, 8), frame);
  EXPECT_EQ(virt::AttrAt(31, 8), frame);
  // Nothing beside the frame changed.
  EXPECT_NE(virt::CharAt(9, 6), ' ');
  EXPECT_NE(virt::CharAt(32, 11), ' ');

  const platform::OutputWindow interior = platform::GetOutputWindow();
  EXPECT_EQ(interior.x1, 11);
  EXPECT_EQ(interior.y1, 7);
  EXPECT_EQ(interior.x2, 30);
  EXPECT_EQ(interior.y2, 10);
  EXPECT_EQ(platform::CursorColumn(), 1);
  EXPECT_EQ(platform::CursorRow(), 1);
  EXPECT_EQ(toolkit::CurrentColor, Attribute(15, 4));
}

TEST_F(PopupWindowTest, OpenRecordsTheCallersWindowAndCursor) {
  PopupWindow window = MakeWindow(10, 6, 20, 4);
  OpenWindow(window);
  EXPECT_EQ(window.SavedWindow, (std::array<std::uint8_t, 4>{2, 3, 59, 19}));
  EXPECT_EQ(window.SavedX, 7);
  EXPECT_EQ(window.SavedY, 5);
}

TEST_F(PopupWindowTest, CloseRestoresEveryCellTheWindowAndTheCursorButNotTheColours) {
  const ScreenState before = ScreenState::Take();
  PopupWindow window = MakeWindow(10, 6, 20, 4, "Title");
  OpenWindow(window);
  platform::WriteText(std::string(100, 'x'));  // wraps over several interior rows
  CloseWindow(window);
  EXPECT_EQ(ScreenState::Take(), before);
  EXPECT_EQ(toolkit::CurrentColor, Attribute(15, 4));
}

TEST_F(PopupWindowTest, NestedWindowsClosedInnerFirstRestoreEveryLevel) {
  const ScreenState before = ScreenState::Take();
  PopupWindow outer = MakeWindow(5, 3, 40, 10, "Outer");
  PopupWindow inner = MakeWindow(30, 8, 30, 8, "Inner");
  inner.FrameBack = 0;
  inner.TextBack = 2;

  OpenWindow(outer);
  platform::WriteText("outer text");
  platform::MoveCursor(4, 3);
  const ScreenState outer_open = ScreenState::Take();

  OpenWindow(inner);
  platform::WriteText("inner text");
  CloseWindow(inner);
  EXPECT_EQ(ScreenState::Take(), outer_open);

  CloseWindow(outer);
  EXPECT_EQ(ScreenState::Take(), before);
}

TEST_F(PopupWindowTest, SuppressedWindowsChangeNothing) {
  const ScreenState before = ScreenState::Take();
  PopupWindow window = MakeWindow(10, 6, 20, 4, "Title");
  window.SavedWindow = {1, 2, 3, 4};
  window.SavedX = 9;
  window.SavedY = 8;
  const std::uint8_t colour = toolkit::CurrentColor;

  toolkit::SuppressWindows = true;
  OpenWindow(window);
  EXPECT_EQ(ScreenState::Take(), before);
  CloseWindow(window);
  EXPECT_EQ(ScreenState::Take(), before);

  EXPECT_EQ(toolkit::CurrentColor, colour);
  EXPECT_EQ(window.SavedWindow, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(window.SavedX, 9);
  EXPECT_EQ(window.SavedY, 8);
  for (std::size_t i = 0; i < window.Buffer.size; ++i) ASSERT_EQ(window.Buffer.bytes[i], 0) << i;

  // A write that follows goes to the caller's window at the caller's cursor:
  // (3 + 7 - 1, 4 + 5 - 1).
  platform::WriteText("ab");
  EXPECT_EQ(Cells(9, 10, 8), "ab");
}

TEST_F(PopupWindowTest, AFrameWithForegroundAbove15Blinks) {
  PopupWindow window = MakeWindow(10, 6, 20, 4);
  window.FrameFore = 14 + 128;
  OpenWindow(window);
  for (const auto& [x, y] : {std::pair{10, 6}, {20, 6}, {31, 6}, {10, 8}, {31, 11}}) {
    EXPECT_EQ(virt::AttrAt(x, y), 0x80 | Attribute(14, 5)) << x << "," << y;
  }
  EXPECT_EQ(virt::AttrAt(11, 7), Attribute(15, 4));
}

// Title placement with X = 10 and Width = 10: the top line runs from the corner at column 10 to
// the corner at column 21.
struct TitleCase {
  std::string_view title;
  int column;  // where the title starts
};

class TitlePlacement : public PopupWindowTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitlePlacement, TitleStartsAtXPlusHalfTheSpareRoom) {
  const TitleCase c = GetParam();
  PopupWindow window = MakeWindow(10, 6, 10, 3, c.title);
  window.FrameFore = 11;
  window.FrameBack = 1;
  OpenWindow(window);
  const int end = c.column + static_cast<int>(c.title.size()) - 1;
  std::string expected = FrameLine('\xDA', '\xC4', 10, '\xBF');
  expected.replace(c.column - 10, c.title.size(), c.title);
  EXPECT_EQ(Cells(10, 21, 6), expected.substr(0, 12));
  for (int x = c.column; x <= end; ++x) EXPECT_EQ(virt::AttrAt(x, 6), Attribute(11, 1)) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitlePlacement,
    ::testing::Values(
        TitleCase{"", 10},             // an unbroken top line
        TitleCase{"1234567890", 11},   // Width characters: between the corners
        TitleCase{"12345678901", 10},  // Width + 1: on the top-left corner
        TitleCase{"1234", 14},         // d = 7 odd: exactly in the middle
        TitleCase{"12345", 13},        // d = 6 even: half a column left of the middle
        TitleCase{"1", 15}));          // d = 10

TEST_F(PopupWindowTest, TitlesLongerThanTheTopLineStartLeftOfTheFrame) {
  // d = -1 and d = -2 both give t = -1.
  for (std::string_view title : {"123456789012", "1234567890123"}) {
    PopupWindow window = MakeWindow(10, 6, 10, 3, title);
    OpenWindow(window);
    EXPECT_EQ(Cells(9, static_cast<int>(9 + title.size() - 1), 6), title);
    CloseWindow(window);
  }
}

TEST_F(PopupWindowTest, TitleColumnsForWideWindows) {
  using Placement = std::pair<std::string_view, int>;
  for (const auto& [title, column] :
       {Placement{"Help on Current Choices", 29}, Placement{"Welcome!", 37},
        Placement{"Error!  <esc> to resume", 29}, Placement{"User Input", 36}}) {
    PopupWindow window = MakeWindow(5, 5, 70, 2, title);
    OpenWindow(window);
    EXPECT_EQ(Cells(column - 1, column + static_cast<int>(title.size()), 5),
              std::string("\xC4\xC4").insert(1, title))
        << title;
    CloseWindow(window);
  }
}

TEST_F(PopupWindowTest, ReopeningAnOpenWindowLosesTheFirstSavedScreen) {
  PopupWindow window = MakeWindow(10, 6, 20, 4);
  OpenWindow(window);
  const ScreenState first_open = ScreenState::Take();
  OpenWindow(window);
  CloseWindow(window);
  EXPECT_EQ(ScreenState::Take().cells, first_open.cells);
}

}  // namespace
}  // namespace toolkit_test
