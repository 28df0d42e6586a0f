#include "toolkit/input/pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "frame_checks.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/text_color.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::PickList;
namespace scan = platform::scan;

constexpr std::uint8_t FrameBack = 1;
constexpr std::uint8_t FrameFore = 14;
constexpr std::uint8_t HighFore = 15;
constexpr std::uint8_t HighBack = 4;
constexpr std::uint8_t ItemBack = 3;
constexpr std::uint8_t ItemFore = 0;

constexpr std::uint8_t FrameAttr = Attribute(FrameFore, FrameBack);
constexpr std::uint8_t HighAttr = Attribute(HighFore, HighBack);
constexpr std::uint8_t ItemAttr = Attribute(ItemFore, ItemBack);

// Texts of different lengths, up to the 13 an item holds.
std::string ItemName(int k) {
  return std::string(static_cast<std::size_t>(k % 13 + 1), static_cast<char>('A' + k % 26));
}

int RowCount(int n, int c) { return (n - 1) / c + 1; }

PickList MakeList(int count, int columns, std::uint8_t x = 10, std::uint8_t y = 5,
                  std::string_view title = "") {
  PickList list{};
  for (int k = 1; k <= 50; ++k) list.Items[k - 1] = ItemName(k);
  list.Count = static_cast<std::int16_t>(count);
  list.Columns = static_cast<std::uint8_t>(columns);
  list.Current = 1;
  list.X = x;
  list.Y = y;
  list.Title = title;
  const int rows = RowCount(static_cast<std::uint8_t>(count), columns);
  list.Buffer = toolkit::NewScreenBuffer(2 * (14 * columns + 3) * (rows + 2));
  list.FrameBack = FrameBack;
  list.FrameFore = FrameFore;
  list.HighFore = HighFore;
  list.HighBack = HighBack;
  list.ItemBack = ItemBack;
  list.ItemFore = ItemFore;
  return list;
}

// Row y from column x1 to x2 as code page 437 bytes.
std::string Cells(int x1, int x2, int y) { return virt::RowBytes(y).substr(x1 - 1, x2 - x1 + 1); }

std::string RightAligned(std::string_view text) {
  std::string cell;
  cell.append(text.size() < 14 ? 14 - text.size() : 0, ' ');
  cell.append(text);
  return cell;
}

// A one-column list's row: the frame line, the right-aligned cell, the blank last column and
// the frame line.
std::string InteriorRow(std::string_view text) {
  std::string row(1, '\xB3');
  row += RightAligned(text);
  row += " \xB3";
  return row;
}

// A frame line: `left`, `inner` copies of `fill`, `right` (built by appending, which keeps
// GCC's -O3 overlap warning quiet).
std::string FrameLine(char left, std::size_t inner, char fill, char right) {
  std::string line(1, left);
  line.append(inner, fill);
  line += right;
  return line;
}

// Screen column of the first of item k's 14 columns, and its screen row.
int CellX(const PickList& list, int k) { return list.X + 1 + (k - 1) % list.Columns * 14; }
int CellY(const PickList& list, int k) { return list.Y + (k - 1) / list.Columns + 1; }

// The attribute of item k's cell, or -1 when its 14 columns differ.
int CellAttribute(const PickList& list, int k) {
  const int x = CellX(list, k);
  const int y = CellY(list, k);
  for (int i = 1; i < 14; ++i) {
    if (virt::AttrAt(x + i, y) != virt::AttrAt(x, y)) return -1;
  }
  return virt::AttrAt(x, y);
}

// Checks that every item stands in its cell in normal form except `highlighted`.
void ExpectOnlyHighlighted(const PickList& list, int highlighted) {
  for (int k = 1; k <= list.Count; ++k) {
    EXPECT_EQ(Cells(CellX(list, k), CellX(list, k) + 13, CellY(list, k)),
              RightAligned(list.Items[k - 1]))
        << "item " << k;
    EXPECT_EQ(CellAttribute(list, k), k == highlighted ? HighAttr : ItemAttr) << "item " << k;
  }
}

class PickListTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    platform::CurrentColor = 0x07;
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
  }
};

// Movement: the list opens on `from`, gets `key`, and is left with Esc.
struct MoveCase {
  int count;
  int columns;
  int from;
  std::uint8_t key;
  int to;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.count << " items in " << c.columns << " columns, from " << c.from << " key 0x"
       << std::hex << int(c.key) << std::dec << " to " << c.to;
}

class PickListMove : public PickListTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PickListMove, KeyMovesTheHighlight) {
  const MoveCase c = GetParam();
  PickList list = MakeList(c.count, c.columns);
  list.Current = static_cast<std::uint8_t>(c.from);
  toolkit::OpenPickList(list);
  virt::PushExtended(c.key);
  virt::PushText("\x1b");
  EXPECT_EQ(toolkit::RunPickList(list), 0);
  EXPECT_EQ(list.Current, c.to);
  ExpectOnlyHighlighted(list, c.to);
  EXPECT_TRUE(virt::Tones().empty());
}

constexpr std::uint8_t L = scan::Left, R = scan::Right, U = scan::Up, D = scan::Down,
                       H = scan::Home, E = scan::End;

// Five items in four columns: rows 1 2 3 4 / 5.
INSTANTIATE_TEST_SUITE_P(
    FiveInFourColumns, PickListMove,
    ::testing::Values(MoveCase{5, 4, 1, L, 5}, MoveCase{5, 4, 2, L, 1}, MoveCase{5, 4, 3, L, 2},
                      MoveCase{5, 4, 4, L, 3},
                      MoveCase{5, 4, 5, L, 4},  // Left from the first: the last
                      MoveCase{5, 4, 1, R, 2}, MoveCase{5, 4, 2, R, 3}, MoveCase{5, 4, 3, R, 4},
                      MoveCase{5, 4, 4, R, 5},
                      MoveCase{5, 4, 5, R, 1},  // Right from the last: the first
                      MoveCase{5, 4, 1, U, 5}, MoveCase{5, 4, 2, U, 2}, MoveCase{5, 4, 3, U, 3},
                      MoveCase{5, 4, 4, U, 4}, MoveCase{5, 4, 5, U, 1}, MoveCase{5, 4, 1, D, 5},
                      MoveCase{5, 4, 2, D, 2}, MoveCase{5, 4, 3, D, 3}, MoveCase{5, 4, 4, D, 4},
                      MoveCase{5, 4, 5, D, 1}, MoveCase{5, 4, 1, H, 1}, MoveCase{5, 4, 2, H, 1},
                      MoveCase{5, 4, 3, H, 1}, MoveCase{5, 4, 4, H, 1}, MoveCase{5, 4, 5, H, 1},
                      MoveCase{5, 4, 1, E, 5}, MoveCase{5, 4, 2, E, 5}, MoveCase{5, 4, 3, E, 5},
                      MoveCase{5, 4, 4, E, 5}, MoveCase{5, 4, 5, E, 5}));

INSTANTIATE_TEST_SUITE_P(
    OtherShapes, PickListMove,
    ::testing::Values(
        // Eight items in four columns: two full rows.
        MoveCase{8, 4, 3, U, 7}, MoveCase{8, 4, 7, D, 3}, MoveCase{8, 4, 1, U, 5},
        MoveCase{8, 4, 6, U, 2}, MoveCase{8, 4, 4, D, 8}, MoveCase{8, 4, 8, D, 4},
        MoveCase{8, 4, 8, R, 1}, MoveCase{8, 4, 1, L, 8},
        // Twelve in four: three full rows, the count a multiple of the columns.
        MoveCase{12, 4, 2, U, 10}, MoveCase{12, 4, 10, D, 2}, MoveCase{12, 4, 6, U, 2},
        // Eleven in four: the last row is short.
        MoveCase{11, 4, 3, U, 11}, MoveCase{11, 4, 4, U, 8}, MoveCase{11, 4, 8, D, 4},
        // Fewer items than columns: Up and Down stay put.
        MoveCase{3, 4, 2, D, 2}, MoveCase{3, 4, 3, D, 3}, MoveCase{3, 4, 2, U, 2},
        MoveCase{3, 4, 3, R, 1},
        // One column.
        MoveCase{3, 1, 1, U, 3}, MoveCase{3, 1, 3, D, 1}, MoveCase{3, 1, 2, D, 3},
        MoveCase{3, 1, 2, U, 1},
        // A single item.
        MoveCase{1, 3, 1, U, 1}, MoveCase{1, 3, 1, D, 1}, MoveCase{1, 3, 1, L, 1},
        MoveCase{1, 3, 1, R, 1}));

TEST_F(PickListTest, SeveralMovesInOneRun) {
  PickList list = MakeList(8, 4);
  toolkit::OpenPickList(list);
  for (std::uint8_t key : {R, R, D, U, U, L}) virt::PushExtended(key);  // 2 3 7 3 7 6
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 6);
  ExpectOnlyHighlighted(list, 6);
}

// How a run ends: the result, Current, BackToMain and the commands.
struct EndCase {
  std::string_view name;
  bool extended;
  std::uint8_t key;
  toolkit::KeyCommand command;
  int result;  // 0, or the highlighted item
  bool back_to_main;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class PickListEnd : public PickListTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PickListEnd, StoresTheHighlightedItemAndLeavesItHighlighted) {
  const EndCase c = GetParam();
  PickList list = MakeList(8, 4);
  list.Current = 2;
  toolkit::OpenPickList(list);
  virt::PushExtended(scan::Down);
  if (c.extended) {
    virt::PushExtended(c.key);
  } else {
    virt::PushText(std::string(1, static_cast<char>(c.key)));
  }
  toolkit::PendingCommand = toolkit::cmdRight;

  EXPECT_EQ(toolkit::RunPickList(list), c.result);
  EXPECT_EQ(list.Current, 6);
  EXPECT_EQ(toolkit::BackToMain, c.back_to_main);
  EXPECT_EQ(toolkit::LastCommand, c.command);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  ExpectOnlyHighlighted(list, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PickListEnd,
    ::testing::Values(EndCase{"Enter", false, '\r', toolkit::cmdEnter, 6, false},
                      EndCase{"Esc", false, '\x1b', toolkit::cmdEsc, 0, false},
                      EndCase{"F10", true, scan::F10, toolkit::cmdF10, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickListTest, KeysWithoutUseBeepAndLeaveTheHighlight) {
  PickList list = MakeList(8, 4);
  list.Current = 3;
  toolkit::OpenPickList(list);
  virt::PushExtended(scan::PgUp);
  virt::PushText("x");
  virt::PushExtended(scan::Ins);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 3);
  EXPECT_EQ(virt::Tones(), (std::vector<virt::Tone>(3, BadBeepTone)));
  ExpectOnlyHighlighted(list, 3);
}

TEST_F(PickListTest, CurrentIsKeptBetweenUsesAndResetOnlyWhenItExceedsCount) {
  PickList list = MakeList(8, 4);
  toolkit::OpenPickList(list);
  for (std::uint8_t key : {E, L}) virt::PushExtended(key);
  virt::PushText("\x1b");
  EXPECT_EQ(toolkit::RunPickList(list), 0);
  toolkit::ClosePickList(list);

  // Reopened: on the item left last time.
  toolkit::OpenPickList(list);
  EXPECT_EQ(list.Current, 7);
  ExpectOnlyHighlighted(list, 7);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 7);
  toolkit::ClosePickList(list);

  // A count lowered to Current keeps it.
  list.Count = 7;
  toolkit::OpenPickList(list);
  EXPECT_EQ(list.Current, 7);
  ExpectOnlyHighlighted(list, 7);
  toolkit::ClosePickList(list);

  // Below it: back to item 1.
  list.Count = 5;
  toolkit::OpenPickList(list);
  EXPECT_EQ(list.Current, 1);
  ExpectOnlyHighlighted(list, 1);
  toolkit::ClosePickList(list);
}

TEST_F(PickListTest, OpenDrawsFrameAndRightAlignedCellsWithABlankLastColumn) {
  const ScreenState before = ScreenState::Take();
  PickList list = MakeList(5, 4, 10, 5);
  list.Items[0] = "ABCDEFGHIJKLM";  // 13 characters: one blank before it
  list.Items[1] = "";
  list.Current = 2;
  toolkit::OpenPickList(list);

  // Corners (10, 5) and (10 + 14 * 4 + 2, 5 + 2 + 1) = (68, 8).
  EXPECT_EQ(Cells(10, 68, 5), FrameLine('\xDA', 57, '\xC4', '\xBF'));
  EXPECT_EQ(Cells(10, 68, 8), FrameLine('\xC0', 57, '\xC4', '\xD9'));
  std::string first_row(1, '\xB3');
  first_row += RightAligned("ABCDEFGHIJKLM");
  first_row.append(14, ' ');
  first_row += RightAligned(list.Items[2]);
  first_row += RightAligned(list.Items[3]);
  first_row += " \xB3";
  EXPECT_EQ(Cells(10, 68, 6), first_row);
  std::string second_row(1, '\xB3');
  second_row += RightAligned(list.Items[4]);
  second_row.append(43, ' ');
  second_row += '\xB3';
  EXPECT_EQ(Cells(10, 68, 7), second_row);
  for (int x = 10; x <= 68; ++x) {
    EXPECT_EQ(virt::AttrAt(x, 5), FrameAttr) << x;
    EXPECT_EQ(virt::AttrAt(x, 8), FrameAttr) << x;
  }
  for (int y = 6; y <= 7; ++y) {
    EXPECT_EQ(virt::AttrAt(10, y), FrameAttr);
    EXPECT_EQ(virt::AttrAt(68, y), FrameAttr);
    for (int x = 11; x <= 67; ++x) {
      const bool highlighted = y == 6 && x >= 25 && x <= 38;
      ASSERT_EQ(virt::AttrAt(x, y), highlighted ? HighAttr : ItemAttr) << x << "," << y;
    }
  }

  // Nothing outside the frame changed.
  const ScreenState after = ScreenState::Take();
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      if (x >= 10 && x <= 68 && y >= 5 && y <= 8) continue;
      const std::size_t at = static_cast<std::size_t>((y - 1) * 160 + (x - 1) * 2);
      ASSERT_EQ(after.cells[at], before.cells[at]) << x << "," << y;
      ASSERT_EQ(after.cells[at + 1], before.cells[at + 1]) << x << "," << y;
    }
  }

  const platform::OutputWindow interior = platform::GetOutputWindow();
  EXPECT_EQ(interior.x1, 11);
  EXPECT_EQ(interior.y1, 6);
  EXPECT_EQ(interior.x2, 67);
  EXPECT_EQ(interior.y2, 7);
  EXPECT_EQ(list.SavedWindow, (std::array<std::uint8_t, 4>{2, 3, 59, 19}));
}

TEST_F(PickListTest, OneColumnListHasAFrameFifteenColumnsInside) {
  PickList list = MakeList(3, 1, 30, 10);
  toolkit::OpenPickList(list);
  // Corners (30, 10) and (46, 14).
  EXPECT_EQ(Cells(30, 46, 10), FrameLine('\xDA', 15, '\xC4', '\xBF'));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Cells(30, 46, 10 + k), InteriorRow(list.Items[k - 1]));
  }
  EXPECT_EQ(Cells(30, 46, 14), FrameLine('\xC0', 15, '\xC4', '\xD9'));
  EXPECT_EQ(virt::AttrAt(45, 11), ItemAttr);  // the blank last column, beside the highlight
}

// Title placement in a two-column list at X = 10: the interior runs from column 11 to 39, its
// middle column is 25.
class PickListTitle : public PickListTest, public ::testing::WithParamInterface<TitleAt> {};

TEST_P(PickListTitle, StandsInTheMiddleOfTheTopLine) {
  const TitleAt c = GetParam();
  PickList list = MakeList(4, 2, 10, 5, c.title);
  toolkit::OpenPickList(list);
  std::string expected = FrameLine('\xDA', 29, '\xC4', '\xBF');
  expected.replace(static_cast<std::size_t>(c.column - 10), c.title.size(), c.title);
  EXPECT_EQ(Cells(10, 40, 5), expected);
  for (int x = 10; x <= 40; ++x) EXPECT_EQ(virt::AttrAt(x, 5), FrameAttr) << x;
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PickListTitle,
    ::testing::Values(TitleAt{"Masks", 23},    // odd: columns 23..27 around 25
                      TitleAt{"Pick", 23},     // even: 23..26, half a column left of 23.5..26.5
                      TitleAt{"X", 25},        // a single character on the middle column
                      TitleAt{"Colours", 22},  // odd: 22..28
                      TitleAt{"", 10}));       // no title: an unbroken line

TEST_F(PickListTest, OpenRunCloseRestoresEveryCellAndTheOutputWindow) {
  const ScreenState before = ScreenState::Take();
  PickList list = MakeList(11, 4, 12, 6, "Title");
  toolkit::OpenPickList(list);
  for (std::uint8_t key : {R, D, D, E}) virt::PushExtended(key);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 11);
  toolkit::ClosePickList(list);

  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_EQ(after.window.x1, 3);
  EXPECT_EQ(after.window.y1, 4);
  EXPECT_EQ(after.window.x2, 60);
  EXPECT_EQ(after.window.y2, 20);
  // The cursor is not put back: setting the window leaves it at the window's top-left.
  EXPECT_EQ(after.cursor_column, 1);
  EXPECT_EQ(after.cursor_row, 1);
  // Nor are the colours: they are the highlight's.
  EXPECT_EQ(toolkit::CurrentColor, HighAttr);
}

TEST_F(PickListTest, NestedInAWindowTheCloseReturnsToThatWindow) {
  toolkit::PopupWindow window{};
  window.X = 5;
  window.Y = 3;
  window.Width = 60;
  window.Height = 15;
  window.Buffer = toolkit::NewScreenBuffer(2 * 62 * 17);
  toolkit::OpenWindow(window);
  platform::MoveCursor(1, 1);
  const ScreenState window_open = ScreenState::Take();

  PickList list = MakeList(6, 3, 20, 8);
  toolkit::OpenPickList(list);
  toolkit::ClosePickList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), window_open));
}

TEST_F(PickListTest, SuppressedOpenAndCloseChangeNothingButRunStillWorks) {
  const ScreenState before = ScreenState::Take();
  PickList list = MakeList(5, 4, 10, 5, "Title");
  list.Current = 9;  // above Count, and still kept: the suppressed open does nothing at all
  list.SavedWindow = {1, 2, 3, 4};

  toolkit::SuppressWindows = true;
  toolkit::OpenPickList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(list.Current, 9);
  toolkit::ClosePickList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(list.SavedWindow, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  for (std::size_t i = 0; i < list.Buffer.size; ++i) ASSERT_EQ(list.Buffer.bytes[i], 0) << i;

  // Run ignores the flag: it highlights in the caller's output window (3, 4)-(60, 20), item 2
  // at window column 15 of row 1, then item 3 at column 29.
  list.Current = 2;
  virt::PushExtended(scan::Right);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 3);
  EXPECT_EQ(list.Current, 3);
  EXPECT_EQ(Cells(17, 44, 4), RightAligned(list.Items[1]) + RightAligned(list.Items[2]));
  for (int x = 17; x <= 30; ++x) EXPECT_EQ(virt::AttrAt(x, 4), ItemAttr) << x;
  for (int x = 31; x <= 44; ++x) EXPECT_EQ(virt::AttrAt(x, 4), HighAttr) << x;
}

// Counts and item numbers outside the Items array read the nearest item in it.
TEST_F(PickListTest, ItemNumbersBeyondTheArrayShowItsLastItem) {
  PickList list = MakeList(60, 5, 1, 1);
  list.Items[49] = "LAST";
  list.Current = 57;
  toolkit::OpenPickList(list);
  for (int k : {51, 55, 60}) {
    EXPECT_EQ(Cells(CellX(list, k), CellX(list, k) + 13, CellY(list, k)), RightAligned("LAST"))
        << k;
  }
  EXPECT_EQ(CellAttribute(list, 57), HighAttr);
  virt::PushExtended(scan::End);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 60);
  EXPECT_EQ(CellAttribute(list, 60), HighAttr);
  toolkit::ClosePickList(list);
}

TEST_F(PickListTest, CountsBelowOneStayInsideTheArray) {
  const ScreenState before = ScreenState::Take();
  // Count 0: one row, no item written, Current reset to 1 and item 1 highlighted.
  PickList list = MakeList(0, 4, 10, 5);
  list.Current = 3;
  toolkit::OpenPickList(list);
  EXPECT_EQ(list.Current, 1);
  EXPECT_EQ(Cells(11, 24, 6), RightAligned(list.Items[0]));
  EXPECT_EQ(CellAttribute(list, 1), HighAttr);
  EXPECT_EQ(Cells(25, 67, 6), std::string(43, ' '));
  virt::PushExtended(scan::Left);  // to item number 0, read as item 1
  virt::PushText("\x1b");
  EXPECT_EQ(toolkit::RunPickList(list), 0);
  EXPECT_EQ(list.Current, 0);
  toolkit::ClosePickList(list);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

TEST_F(PickListTest, CountIsTakenByItsLow8Bits) {
  for (int count : {264, -248}) {  // both 8 in their low byte
    const ScreenState before = ScreenState::Take();
    PickList list = MakeList(count, 4, 10, 5);
    toolkit::OpenPickList(list);
    EXPECT_EQ(Cells(10, 68, 8), FrameLine('\xC0', 57, '\xC4', '\xD9')) << count;
    virt::PushExtended(scan::End);
    virt::PushText("\r");
    EXPECT_EQ(toolkit::RunPickList(list), 8) << count;
    toolkit::ClosePickList(list);
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells)) << count;
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test

namespace velkarn::toolkit_test {
namespace {

TEST_F(PickListTest, NoColumnsAtAllActsAsOneColumn) {
  PickList list = MakeList(3, 1, 30, 10);
  list.Columns = 0;
  const ScreenState before = ScreenState::Take();
  toolkit::OpenPickList(list);
  EXPECT_EQ(Cells(30, 46, 10), FrameLine('\xDA', 15, '\xC4', '\xBF'));
  virt::PushExtended(scan::Down);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), 2);
  toolkit::ClosePickList(list);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

// A list that would leave the screen is moved onto it just far enough; one too wide or too
// tall for it keeps its top-left corner and is clipped at the screen's edge, cells cut there
// and rows below it not drawn. Cells and highlight follow the frame, and the close restores
// exactly what was under it.
struct ListPlacement {
  std::string_view name;
  int count, columns;
  std::uint8_t x, y;
  Corners frame;
};

void PrintTo(const ListPlacement& c, std::ostream* out) { *out << c.name; }

class ListPlacementTest : public PickListTest,
                          public ::testing::WithParamInterface<ListPlacement> {};

// Every item's cell where the screen shows it, `highlighted` in the highlight colours.
void ExpectShownCells(const PickList& list, const Corners& frame, int highlighted) {
  for (int k = 1; k <= list.Count; ++k) {
    const int x = frame.x1 + 1 + (k - 1) % list.Columns * 14;
    const int y = frame.y1 + 1 + (k - 1) / list.Columns;
    if (x > 80 || y > std::min(frame.y2 - 1, 25)) continue;
    const int shown = std::min(14, 81 - x);
    EXPECT_EQ(Cells(x, x + shown - 1, y),
              RightAligned(list.Items[k - 1]).substr(0, static_cast<std::size_t>(shown)))
        << "item " << k;
    for (int i = 0; i < shown; ++i) {
      ASSERT_EQ(virt::AttrAt(x + i, y), k == highlighted ? HighAttr : ItemAttr)
          << "item " << k << " at " << x + i << "," << y;
    }
  }
}

TEST_P(ListPlacementTest, StandsOnTheScreenCellsFollowAndCloseRestoresEveryCell) {
  const ListPlacement& c = GetParam();
  const ScreenState before = ScreenState::Take();
  PickList list = MakeList(c.count, c.columns, c.x, c.y);
  list.Current = 2;
  toolkit::OpenPickList(list);

  ExpectFrameAt(c.frame, FrameAttr);
  ExpectUnchangedOutside(before, c.frame);
  const platform::OutputWindow inside = platform::GetOutputWindow();
  EXPECT_EQ(inside.x1, c.frame.x1 + 1);
  EXPECT_EQ(inside.y1, c.frame.y1 + 1);
  EXPECT_EQ(inside.x2, std::min(c.frame.x2 - 1, 80));
  EXPECT_EQ(inside.y2, std::min(c.frame.y2 - 1, 25));
  ExpectShownCells(list, c.frame, 2);

  for (std::uint8_t key : {R, D, E, L}) virt::PushExtended(key);
  virt::PushText("\r");
  EXPECT_EQ(toolkit::RunPickList(list), c.count - 1);
  ExpectShownCells(list, c.frame, c.count - 1);
  ExpectFrameAt(c.frame, FrameAttr);
  ExpectUnchangedOutside(before, c.frame);
  EXPECT_EQ(list.X, c.x);  // the record keeps the place asked for
  EXPECT_EQ(list.Y, c.y);

  toolkit::ClosePickList(list);
  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_EQ(after.window.x1, 3);
  EXPECT_EQ(after.window.y1, 4);
  EXPECT_EQ(after.window.x2, 60);
  EXPECT_EQ(after.window.y2, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Geometries, ListPlacementTest,
    ::testing::Values(
        ListPlacement{"fits", 8, 4, 10, 5, {10, 5, 68, 8}},
        ListPlacement{"past the right edge", 8, 4, 30, 5, {22, 5, 80, 8}},
        ListPlacement{"past the bottom edge", 12, 2, 10, 20, {10, 18, 40, 25}},
        ListPlacement{"past both", 8, 4, 40, 24, {22, 22, 80, 25}},
        ListPlacement{"exactly to the last cell", 8, 4, 22, 22, {22, 22, 80, 25}},
        ListPlacement{"corner at 0", 8, 4, 0, 0, {1, 1, 59, 4}},
        // The sixth column's cells start at column 74: the screen shows 7 of their 14.
        ListPlacement{"too wide", 12, 6, 3, 5, {3, 5, 89, 8}},
        ListPlacement{"too wide, past the bottom", 12, 6, 3, 24, {3, 22, 89, 25}},
        // Items 1 to 22 on rows 4 to 25; the rest below the screen.
        ListPlacement{"too tall", 40, 1, 10, 3, {10, 3, 26, 44}},
        ListPlacement{"too tall, past the right edge", 40, 1, 75, 3, {64, 3, 80, 44}},
        ListPlacement{"exactly to the right edge", 10, 5, 8, 5, {8, 5, 80, 8}}),
    CaseName<ListPlacement>);

// Titles are cut to the top line: at most 14 * Columns + 2 characters, from the top-left
// corner. A one-column list at column 30 has its corners at columns 30 and 46.
class ListTitleTest : public PickListTest, public ::testing::WithParamInterface<TitleShown> {};

TEST_P(ListTitleTest, IsCutToTheTopLineAndLeavesNoTraceAfterTheClose) {
  const TitleShown& c = GetParam();
  const ScreenState before = ScreenState::Take();
  PickList list = MakeList(3, 1, 30, 10, c.title);
  toolkit::OpenPickList(list);
  std::string top = FrameLine('\xDA', 15, '\xC4', '\xBF');
  top.replace(static_cast<std::size_t>(c.offset), c.shown.size(), c.shown);
  EXPECT_EQ(Cells(30, 46, 10), top);
  ExpectUnchangedOutside(before, Corners{30, 10, 46, 14});
  toolkit::ClosePickList(list);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, ListTitleTest,
    ::testing::Values(TitleShown{"Colours", "Colours", 5},
                      TitleShown{"Fifteen columns", "Fifteen columns", 1},
                      TitleShown{"Sixteen columns!", "Sixteen columns!", 0},  // exactly fits
                      TitleShown{"Seventeen columns", "Seventeen column", 0},
                      TitleShown{"A title of sixty characters, much wider than a list can be!!",
                                 "A title of sixty", 0}));

}  // namespace
}  // namespace velkarn::toolkit_test
