#include "toolkit/screen/popup_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "frame_checks.h"
#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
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
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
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
  EXPECT_TRUE(SameScreen(ScreenState::Take(), outer_open));

  CloseWindow(outer);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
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
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  CloseWindow(window);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));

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
class TitlePlacement : public PopupWindowTest, public ::testing::WithParamInterface<TitleAt> {};

TEST_P(TitlePlacement, TitleStartsAtXPlusHalfTheSpareRoom) {
  const TitleAt c = GetParam();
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
    ::testing::Values(TitleAt{"", 10},             // an unbroken top line
                      TitleAt{"1234567890", 11},   // Width characters: between the corners
                      TitleAt{"12345678901", 10},  // Width + 1: on the top-left corner
                      TitleAt{"1234", 14},         // d = 7 odd: exactly in the middle
                      TitleAt{"12345", 13},        // d = 6 even: half a column left of the middle
                      TitleAt{"1", 15}));          // d = 10

// A title longer than the top line holds keeps its first Width + 1 characters, which stand
// where a title of exactly that length does: from the top-left corner to just before the
// top-right one. Nothing outside the frame is written, and the close leaves no trace.
class LongTitle : public PopupWindowTest, public ::testing::WithParamInterface<TitleShown> {};

TEST_P(LongTitle, IsCutToTheTopLineAndLeavesNoTraceAfterTheClose) {
  const TitleShown c = GetParam();
  const ScreenState before = ScreenState::Take();
  PopupWindow window = MakeWindow(10, 6, 10, 3, c.title);
  OpenWindow(window);
  std::string expected = FrameLine('\xDA', '\xC4', 10, '\xBF');
  expected.replace(static_cast<std::size_t>(c.offset), c.shown.size(), c.shown);
  EXPECT_EQ(Cells(10, 21, 6), expected);
  ExpectUnchangedOutside(before, Corners{10, 6, 21, 10});
  CloseWindow(window);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, LongTitle,
    ::testing::Values(TitleShown{"1234", "1234", 4},                 // fits
                      TitleShown{"12345678901", "12345678901", 0},   // exactly fits: Width + 1
                      TitleShown{"123456789012", "12345678901", 0},  // one too long
                      TitleShown{"1234567890123", "12345678901", 0},
                      TitleShown{"This title runs on far beyond the frame of its little window!",
                                 "This title ", 0}));  // 60 characters, all a title holds

TEST_F(PopupWindowTest, ATitleOfAWindowTooWideForTheScreenStopsAtTheScreensEdge) {
  const ScreenState before = ScreenState::Take();
  // Width 90 at column 40: d = 91 - 60 = 31, so the title starts at column 40 + 16 = 56 and
  // only its first 25 characters are on the screen.
  const std::string_view title = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567";
  PopupWindow window = MakeWindow(40, 6, 90, 3, title);
  window.Buffer = toolkit::NewScreenBuffer(2 * 41 * 5);
  OpenWindow(window);
  EXPECT_EQ(Cells(40, 80, 6), "\xDA" + std::string(15, '\xC4') + std::string(title.substr(0, 25)));
  ExpectUnchangedOutside(before, Corners{40, 6, 131, 10});
  CloseWindow(window);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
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
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, first_open.cells));
}

// A window that would leave the screen is moved onto it, just far enough; one too large for
// the screen keeps its top-left corner and is clipped at the edge. Its inside is the output
// window, and the close restores exactly what was under it.
struct PlacementCase {
  std::string_view name;
  std::uint8_t x, y, width, height;
  Corners frame;  // where it stands
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class WindowPlacement : public PopupWindowTest,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacement, StandsOnTheScreenAndCloseRestoresEveryCell) {
  const PlacementCase& c = GetParam();
  const ScreenState before = ScreenState::Take();
  PopupWindow window = MakeWindow(c.x, c.y, c.width, c.height);
  OpenWindow(window);

  ExpectFrameAt(c.frame, Attribute(14, 5));
  ExpectUnchangedOutside(before, c.frame);
  const platform::OutputWindow inside = platform::GetOutputWindow();
  EXPECT_EQ(inside.x1, c.frame.x1 + 1);
  EXPECT_EQ(inside.y1, c.frame.y1 + 1);
  EXPECT_EQ(inside.x2, std::min(c.frame.x2 - 1, 80));
  EXPECT_EQ(inside.y2, std::min(c.frame.y2 - 1, 25));
  for (int y = inside.y1; y <= inside.y2; ++y) {
    for (int x = inside.x1; x <= inside.x2; ++x) {
      ASSERT_EQ(virt::CharAt(x, y), ' ') << x << "," << y;
      ASSERT_EQ(virt::AttrAt(x, y), Attribute(15, 4)) << x << "," << y;
    }
  }
  EXPECT_EQ(window.X, c.x);  // the record keeps the place asked for
  EXPECT_EQ(window.Y, c.y);

  platform::WriteText(std::string(3000, 'x'));  // wraps and scrolls inside
  ExpectUnchangedOutside(before, c.frame);
  CloseWindow(window);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, WindowPlacement,
    ::testing::Values(
        PlacementCase{"fits", 10, 5, 20, 4, {10, 5, 31, 10}},
        PlacementCase{"past the right edge", 70, 6, 20, 4, {59, 6, 80, 11}},
        PlacementCase{"past the bottom edge", 10, 20, 20, 8, {10, 16, 31, 25}},
        PlacementCase{"past both", 75, 22, 10, 3, {69, 21, 80, 25}},
        PlacementCase{"exactly to the last cell", 59, 16, 20, 8, {59, 16, 80, 25}},
        PlacementCase{"one column too far", 60, 16, 20, 8, {59, 16, 80, 25}},
        PlacementCase{"corner at 0", 0, 0, 10, 3, {1, 1, 12, 5}},
        PlacementCase{"too wide", 6, 3, 90, 4, {6, 3, 97, 8}},
        PlacementCase{"too tall", 10, 4, 20, 30, {10, 4, 31, 35}},
        PlacementCase{"too wide and tall from off the screen", 85, 30, 100, 40, {79, 24, 180, 65}},
        PlacementCase{"full width past the bottom", 1, 22, 78, 5, {1, 19, 80, 25}},
        PlacementCase{"exactly as wide as the screen", 1, 3, 78, 2, {1, 3, 80, 6}}),
    CaseName<PlacementCase>);

}  // namespace
}  // namespace velkarn::toolkit_test
