/*
 * Checks which cells DrawFrame writes, in which attribute, and how SetForeground and SetBackground
 * change the current colour byte. The frame tests read the screen back after drawing, two of them
 * comparing it with a state taken before. The colour test needs no screen and runs a table of
 * start values.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame_checks.h"
#include "toolkit/screen/frame.h"
#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

class FrameTest : public ToolkitTest {};

TEST_F(FrameTest, DrawsSingleLineBoxAndLeavesItsColoursSet) {
  // Foreground 14 on background 5 gives the attribute 5 * 16 + 14 = 0x5E. Columns count from 1 but
  // substr from 0, so column 3 is read at offset 2.
  toolkit::DrawFrame(3, 2, 8, 5, 14, 5);
  EXPECT_EQ(virt::RowBytes(2).substr(2, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(virt::RowBytes(3).substr(2, 6), "\xB3    \xB3");
  EXPECT_EQ(virt::RowBytes(4).substr(2, 6), "\xB3    \xB3");
  EXPECT_EQ(virt::RowBytes(5).substr(2, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
  for (int y = 2; y <= 5; ++y) {
    EXPECT_EQ(virt::AttrAt(3, y), 0x5E);
    EXPECT_EQ(virt::AttrAt(8, y), 0x5E);
  }
  EXPECT_EQ(virt::AttrAt(5, 3), 0x07);  // the inside is not drawn
  EXPECT_EQ(toolkit::CurrentColor, 0x5E);
}

TEST_F(FrameTest, ACornerOnTheScreensLastCellScrollsNothing) {
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  // A console write to the bottom right cell can scroll the screen, which would move the painted
  // cells outside the frame and fail the last check.
  toolkit::DrawFrame(70, 20, 80, 25, 14, 5);
  EXPECT_EQ(virt::RowBytes(20).substr(69), "\xDA" + std::string(9, '\xC4') + "\xBF");
  EXPECT_EQ(virt::RowBytes(25).substr(69), "\xC0" + std::string(9, '\xC4') + "\xD9");
  ExpectUnchangedOutside(before, Corners{70, 20, 80, 25});
}

TEST_F(FrameTest, CellsPastTheScreensEdgeAreNotDrawn) {
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  // Only the top line up to column 80 and the left side down to row 25 lie on the screen; the
  // right side and the bottom line fall outside it.
  toolkit::DrawFrame(75, 22, 90, 30, 14, 5);
  EXPECT_EQ(virt::RowBytes(22).substr(74), "\xDA" + std::string(5, '\xC4'));
  for (int y = 23; y <= 25; ++y) EXPECT_EQ(virt::CharAt(75, y), 0xB3) << y;
  ExpectUnchangedOutside(before, Corners{75, 22, 80, 25});
  // The check above covers only cells outside the corners, so the inside is compared here.
  const ScreenState after = ScreenState::Take();
  for (int y = 23; y <= 25; ++y) {
    for (int x = 76; x <= 80; ++x) {
      // A row takes 160 bytes, character then attribute for each cell: column 76 of row 23 starts
      // at 22 * 160 + 75 * 2 = 3670.
      const std::size_t at = static_cast<std::size_t>((y - 1) * 160 + (x - 1) * 2);
      EXPECT_EQ(after.cells[at], before.cells[at]) << x << "," << y;
      EXPECT_EQ(after.cells[at + 1], before.cells[at + 1]) << x << "," << y;
    }
  }
}

TEST_F(FrameTest, ForegroundAbove15Blinks) {
  // 128 sets the blink bit: 0x80 + 3 * 16 + 14 = 0xBE.
  toolkit::DrawFrame(1, 1, 4, 3, 14 + 128, 3);
  for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {4, 1}, {1, 2}, {4, 2}, {1, 3}, {4, 3}}) {
    EXPECT_EQ(virt::AttrAt(x, y), 0xBE) << x << "," << y;
  }
}

struct ColourCase {
  std::uint8_t start;
  bool foreground;  // SetForeground, else SetBackground
  std::uint8_t c;
  std::uint8_t result;
};

TEST(TextColour, ForegroundAndBackgroundRules) {
  // A foreground keeps the background but sets blink afresh: 9 on 0xC7 clears it, giving 0x49,
  // while 16 on 0x47 sets it with colour 0, giving 0xC0. A background keeps foreground and blink
  // and uses its low three bits, so 9 on 0x3E gives 0x1E.
  const ColourCase cases[] = {
      {0x07, true, 14, 0x0E},       {0x47, true, 1, 0x41},  {0xC7, true, 9, 0x49},
      {0x47, true, 14 + 128, 0xCE}, {0x47, true, 16, 0xC0}, {0x47, true, 0x7F, 0xCF},
      {0x07, false, 4, 0x47},       {0x8E, false, 3, 0xBE}, {0x3E, false, 9, 0x1E},
      {0xFF, false, 0, 0x8F},
  };
  for (const ColourCase& c : cases) {
    platform::CurrentColor = c.start;
    if (c.foreground) {
      toolkit::SetForeground(c.c);
    } else {
      toolkit::SetBackground(c.c);
    }
    EXPECT_EQ(toolkit::CurrentColor, c.result) << (c.foreground ? "foreground " : "background ")
                                               << int(c.c) << " on " << std::hex << int(c.start);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
