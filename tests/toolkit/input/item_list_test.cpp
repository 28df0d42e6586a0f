/*
 * Checks item lists against the virtual screen: how a list is laid out, framed, drawn, scrolled by
 * keys and put away again. A test builds a record with MakeList, opens it, queues keys, runs it
 * until Enter, Esc or F10 ends the run, then compares the record (Current, TopRow, Layout) with
 * the characters and attributes on the screen. Keys must be queued before the run, which reads
 * them from that queue. Expected positions are derived from the list's Layout through CornersOf,
 * so the frame, mark and item checks share one geometry. The groups of cases are tables of
 * parameters: geometry, moves, ways to end and marks.
 */
#include "toolkit/input/item_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frame_checks.h"
#include "platform/core/memory_pool.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::ItemList;
using toolkit::ItemListLayout;
using toolkit::ListResult;

// The six colour numbers all differ, so a cell painted with the wrong foreground or background
// cannot pass for one of the three expected pairs.
constexpr std::uint8_t FrameFore = 14, FrameBack = 1, ItemFore = 0, ItemBack = 3, HighFore = 15,
                       HighBack = 4;
constexpr std::uint8_t FrameAttr = Attribute(FrameFore, FrameBack);
constexpr std::uint8_t ItemAttr = Attribute(ItemFore, ItemBack);
constexpr std::uint8_t HighAttr = Attribute(HighFore, HighBack);

// The same byte as PlainLine, but as a char for joining with strings. PlainLine is unsigned to
// compare with CharAt: where char is signed, '\xB3' would be negative and not equal to 0xB3.
constexpr char Line = '\xB3';
// Code page 437 characters on the right frame line: up triangle, down triangle, up-down arrow and
// the plain vertical line.
constexpr std::uint8_t MoreAbove = 0x1E, MoreBelow = 0x1F, MoreBoth = 0x12, PlainLine = 0xB3;

// "Item 1" .. "Item n".
std::vector<std::string> Numbered(int n) {
  std::vector<std::string> items;
  // The count also sets the longest text: up to 9 items it has 6 characters, from 10 on 7, for
  // 1000 items 9. Cells measured from the items widen with it, so changing a count can move every
  // expected column.
  for (int k = 1; k <= n; ++k) items.push_back("Item " + std::to_string(k));
  return items;
}

// Rows or cell width of 0 leave that size to the list, which then measures its items, title and
// the screen. The colours are the constants above and not the scheme's, so attribute checks do not
// depend on the scheme in force.
ItemList MakeList(std::vector<std::string> items, std::uint8_t x = 10, std::uint8_t y = 5,
                  std::uint8_t columns = 1, std::uint8_t rows = 0, std::uint8_t cell_width = 0,
                  std::string title = {}) {
  ItemList list;
  list.Items = std::move(items);
  list.X = x;
  list.Y = y;
  list.Columns = columns;
  list.Rows = rows;
  list.CellWidth = cell_width;
  list.Title = std::move(title);
  list.FrameFore = FrameFore;
  list.FrameBack = FrameBack;
  list.ItemFore = ItemFore;
  list.ItemBack = ItemBack;
  list.HighFore = HighFore;
  list.HighBack = HighBack;
  return list;
}

// Row y from column x1 to x2 as code page 437 bytes.
std::string Cells(int x1, int x2, int y) { return virt::RowBytes(y).substr(x1 - 1, x2 - x1 + 1); }

// `text` after one blank, padded with blanks to `width`.
std::string Cell(std::string_view text, int width) {
  std::string cell(1, ' ');
  cell += text;
  // The text must be at least one character shorter than the width. The subtraction is unsigned,
  // so a longer text would ask for a huge run of blanks rather than be cut.
  cell.append(static_cast<std::size_t>(width) - cell.size(), ' ');
  return cell;
}

// The frame lies one cell outside the interior on each side. For layout {10, 5, 1, 3, 6} the right
// line is at 10 + 1 * 6 + 1 = 17 and the bottom line at 5 + 3 + 1 = 9.
Corners CornersOf(const ItemListLayout& l) {
  return {l.Left, l.Top, l.Left + l.Columns * l.CellWidth + 1, l.Top + l.Rows + 1};
}

// Every interior row of the open list shows its items from TopRow on, left-aligned in their
// cells after one blank (the texts here fit their cells), Current alone highlighted and the
// cursor on its first character.
void ExpectItemsShown(const ItemList& list) {
  const ItemListLayout& l = list.Layout;
  if (!list.Items.empty()) {
    const platform::ScreenCursor cursor = platform::GetScreenCursor();
    // Left + 2 skips the frame line and the cell's leading blank. With Left 10, three columns of 8
    // and Current 4, the column is 10 + 2 + (4 % 3) * 8 = 20, where the text of "Item 5" begins.
    EXPECT_EQ(cursor.x, l.Left + 2 + static_cast<int>(list.Current % l.Columns) * l.CellWidth);
    EXPECT_EQ(cursor.y, l.Top + 1 + static_cast<int>(list.Current / l.Columns - list.TopRow));
  }
  for (int r = 0; r < l.Rows; ++r) {
    for (int c = 0; c < l.Columns; ++c) {
      // Items fill a row from left to right before the next row begins, so the cell's item is its
      // row, counted from TopRow, times the columns, plus its column.
      const std::size_t k =
          (list.TopRow + static_cast<std::size_t>(r)) * l.Columns + static_cast<std::size_t>(c);
      // Cells after the last item must still be painted, as blanks in the item colours.
      const std::string text = k < list.Items.size() ? list.Items[k] : "";
      const int x = l.Left + 1 + c * l.CellWidth;
      const int y = l.Top + 1 + r;
      EXPECT_EQ(Cells(x, x + l.CellWidth - 1, y), Cell(text, l.CellWidth)) << "item " << k;
      // The size test matters for an empty list: there Current is 0 and so is the first k, yet no
      // cell may be highlighted.
      const bool high = k == list.Current && k < list.Items.size();
      for (int i = 0; i < l.CellWidth; ++i) {
        // ASSERT leaves this helper at the first wrong attribute, which spares a report for every
        // cell of a miscoloured list. The calling test goes on.
        ASSERT_EQ(virt::AttrAt(x + i, y), high ? HighAttr : ItemAttr)
            << "item " << k << " at " << x + i << "," << y;
      }
    }
  }
}

// The marks on the right frame line beside the first and the last interior row.
std::uint8_t FirstMark(const ItemList& list) {
  return virt::CharAt(CornersOf(list.Layout).x2, list.Layout.Top + 1);
}
std::uint8_t LastMark(const ItemList& list) {
  // With a single interior row this is the same cell that FirstMark reads, so one character has to
  // tell about both directions.
  return virt::CharAt(CornersOf(list.Layout).x2, list.Layout.Top + list.Layout.Rows);
}

// Each test starts from a painted screen, with an output window smaller than the screen and the
// cursor away from its corner. A list that failed to put back cells or the window would then leave
// a visible difference.
class ItemListTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    platform::CurrentColor = 0x07;
    platform::SetOutputWindow(3, 4, 60, 20);
    platform::MoveCursor(7, 5);
  }
};

// Where a list stands and how it is cut into cells, by its fields and the screen.
struct GeometryCase {
  // The name labels the case; `layout` is what both the calculation and the open must give for
  // `list`, in the order Left, Top, Columns, Rows, CellWidth.
  std::string_view name;
  ItemList list;
  ItemListLayout layout;
  std::uint8_t last_mark = 0xB3;  // beside the last interior row: a down triangle for rows below
};
// GoogleTest finds this overload by argument lookup and prints the name in failures instead of a
// dump of the record.
void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

// The frame's lines, the top one only when `top_line` is set (no title stands in it), with
// `last_mark` in the right line beside the last interior row.
void ExpectListFrame(const Corners& c, bool top_line, std::uint8_t last_mark) {
  const auto expect = [&](int x, int y, std::uint8_t ch) {
    EXPECT_EQ(virt::CharAt(x, y), ch) << "at " << x << "," << y << " of " << c;
    EXPECT_EQ(virt::AttrAt(x, y), FrameAttr) << "at " << x << "," << y << " of " << c;
  };
  for (int x = c.x1 + 1; x < c.x2; ++x) {
    // With a title the top line is left to the title test, since the title's place depends on its
    // length.
    if (top_line) expect(x, c.y1, 0xC4);
    expect(x, c.y2, 0xC4);
  }
  for (int y = c.y1 + 1; y < c.y2; ++y) {
    expect(c.x1, y, 0xB3);
    // The row above the bottom line is the last interior row. An upper mark is not expected here,
    // so this fits lists that open on their first row with more than one row shown, or with one
    // row and the mark the case names.
    expect(c.x2, y, y == c.y2 - 1 ? last_mark : PlainLine);
  }
  // The corners go with the line: a title cut to a narrow frame starts on the left corner itself.
  if (top_line) {
    expect(c.x1, c.y1, 0xDA);
    expect(c.x2, c.y1, 0xBF);
  }
  expect(c.x1, c.y2, 0xC0);
  expect(c.x2, c.y2, 0xD9);
}

class ItemListGeometry : public ItemListTest, public ::testing::WithParamInterface<GeometryCase> {};

// The layout is calculated before the open and compared again after it, which shows that the
// calculation needs no open list and that the open stores the same result. The expected frame
// comes from the case and not from the list, so a wrong Layout cannot hide a wrong drawing.
TEST_P(ItemListGeometry, IsLaidOutDrawnAndPutBack) {
  const GeometryCase& c = GetParam();
  const ScreenState before = ScreenState::Take();
  // The list works on a copy, as opening changes the record; the case keeps the values asked for,
  // to compare with X and Y below.
  ItemList list = c.list;
  EXPECT_EQ(toolkit::LayOutItemList(list), c.layout);

  toolkit::OpenItemList(list);
  EXPECT_EQ(list.Layout, c.layout);
  const Corners frame = CornersOf(c.layout);
  EXPECT_LE(frame.x2, 80);
  EXPECT_LE(frame.y2, 25);
  ExpectListFrame(frame, list.Title.empty(), c.last_mark);
  ExpectUnchangedOutside(before, frame);
  // While the list is open the output window is its interior, without the frame lines.
  const platform::OutputWindow inside = platform::GetOutputWindow();
  EXPECT_EQ(inside.x1, frame.x1 + 1);
  EXPECT_EQ(inside.y1, frame.y1 + 1);
  EXPECT_EQ(inside.x2, frame.x2 - 1);
  EXPECT_EQ(inside.y2, frame.y2 - 1);
  EXPECT_EQ(list.X, c.list.X);  // the record keeps the place asked for
  EXPECT_EQ(list.Y, c.list.Y);

  toolkit::CloseItemList(list);
  // Cells alone are compared, because the close does not bring the cursor back to where SetUp put
  // it.
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  // An empty Layout is the sign of a closed list, which a later draw or close must leave alone.
  EXPECT_EQ(list.Layout, ItemListLayout{});
}

std::vector<std::string> Repeated(int n, std::size_t length) {
  return std::vector<std::string>(static_cast<std::size_t>(n), std::string(length, 'x'));
}

// The longest item plus two blanks gives the cell: "Anna" makes 4 + 2 = 6. A frame that would run
// off the right edge is moved: three items at column 75 need 10 columns, so it starts at 71 and
// ends on 80. Rows the list counts itself end with the bottom line on row 24 at the latest, while
// 23 rows asked for explicitly reach row 25 from top row 1.
INSTANTIATE_TEST_SUITE_P(
    Geometries, ItemListGeometry,
    ::testing::Values(
        // Cells as wide as the longest item and a blank either side; as many rows as items.
        GeometryCase{"few items", MakeList({"Anna", "Bo", "Carl"}), {10, 5, 1, 3, 6}},
        // 40 rows wanted: 21 from row 3 to row 23, the bottom line on row 24.
        GeometryCase{"many items end above the status line",
                     MakeList(Numbered(40), 10, 2),
                     {10, 2, 1, 21, 9},
                     MoreBelow},
        GeometryCase{"cell width asked for",
                     MakeList({"Short", "A much longer name"}, 10, 5, 1, 0, 8),
                     {10, 5, 1, 2, 8}},
        GeometryCase{"three columns", MakeList(Numbered(7), 10, 5, 3), {10, 5, 3, 3, 8}},
        // 102 wanted: the cell narrows to 78 and the frame moves to column 1.
        GeometryCase{"as wide as the screen", MakeList(Repeated(1, 100)), {1, 5, 1, 1, 78}},
        // 32 wanted in each of 4 columns: 19, 78 columns in all, moved left to end on column 80.
        GeometryCase{"columns narrowed to the screen",
                     MakeList(Repeated(8, 30), 10, 5, 4),
                     {3, 5, 4, 2, 19}},
        GeometryCase{"no columns counts as one", MakeList(Numbered(2), 10, 5, 0), {10, 5, 1, 2, 8}},
        // Cells of at least 2 columns: at most 39 of them.
        GeometryCase{"more columns than the screen holds",
                     MakeList({"ab", "cd", "ef"}, 10, 5, 60),
                     {1, 5, 39, 1, 2}},
        GeometryCase{"low on the screen moves up to show a row",
                     MakeList(Numbered(5), 10, 23),
                     {10, 22, 1, 1, 8},
                     MoreBelow},
        GeometryCase{"rows asked for", MakeList(Numbered(2), 10, 5, 1, 5), {10, 5, 1, 5, 8}},
        GeometryCase{"more rows asked for than the screen has",
                     MakeList(Numbered(2), 10, 5, 1, 40),
                     {10, 1, 1, 23, 8}},
        // "Contacts" and a line character either side.
        GeometryCase{"wide enough for the title",
                     MakeList({"A", "B"}, 10, 5, 1, 0, 0, "Contacts"),
                     {10, 5, 1, 2, 10}},
        GeometryCase{"the title shared by the columns",
                     MakeList({"A", "B", "C"}, 10, 5, 2, 0, 0, "Contacts"),
                     {10, 5, 2, 2, 5}},
        GeometryCase{"no items", MakeList({}), {10, 5, 1, 1, 2}},
        GeometryCase{"past the right edge moves left", MakeList(Numbered(3), 75), {71, 5, 1, 3, 8}},
        GeometryCase{"corner at 0", MakeList(Numbered(3), 0, 0), {1, 1, 1, 3, 8}}),
    CaseName<GeometryCase>);

// The cell width asked for wins over the longest item, so the second text has to be cut, while
// "Exactly" with 7 characters just fits after the blank.
TEST_F(ItemListTest, ItemsStandLeftAlignedAndALongOneIsCutWithAMark) {
  ItemList list = MakeList({"Short", "A much longer name", "Exactly"}, 10, 5, 1, 0, 8);
  toolkit::OpenItemList(list);
  // Cells of 8: a blank and 7 characters; the cut one shows 6 and the mark.
  EXPECT_EQ(Cells(10, 19, 6), Line + std::string(" Short  ") + Line);
  // The std::string is needed around the literal: a char added to a bare literal would move its
  // pointer instead of joining text.
  EXPECT_EQ(Cells(10, 19, 7), Line + std::string(" A much\xAF") + Line);
  EXPECT_EQ(Cells(10, 19, 8), Line + std::string(" Exactly") + Line);
  // Columns 11 to 18 are the whole cell without the frame lines. The highlight covers the leading
  // blank and the padding too, not just the text.
  for (int x = 11; x <= 18; ++x) {
    EXPECT_EQ(virt::AttrAt(x, 6), HighAttr) << x;
    EXPECT_EQ(virt::AttrAt(x, 7), ItemAttr) << x;
  }
}

// Seven items in three columns take three rows, the last one holding one item and two empty cells
// of 8, hence 16 blanks. Current 4 puts the highlight in the middle cell of the second row.
TEST_F(ItemListTest, ColumnsRunLeftToRightThenDownWithEmptyCellsBlank) {
  ItemList list = MakeList(Numbered(7), 10, 5, 3);
  list.Current = 4;
  toolkit::OpenItemList(list);
  EXPECT_EQ(Cells(11, 34, 6), " Item 1  Item 2  Item 3 ");
  EXPECT_EQ(Cells(11, 34, 7), " Item 4  Item 5  Item 6 ");
  EXPECT_EQ(Cells(11, 34, 8), " Item 7 " + std::string(16, ' '));
  ExpectItemsShown(list);
}

TEST_F(ItemListTest, TitleIsCentredAndCutToTheTopLine) {
  ItemList list = MakeList({"A", "B"}, 10, 5, 1, 0, 0, "Contacts");
  toolkit::OpenItemList(list);
  // The literal is split because a hex escape takes as many hex digits as follow: joined, the "C"
  // of "Contacts" would become part of \xC4.
  EXPECT_EQ(Cells(10, 21, 5), "\xDA\xC4"
                              "Contacts\xC4\xBF");
  toolkit::CloseItemList(list);

  // The width is changed on the closed record and takes effect with the next open. The frame is
  // then 6 wide, and the cut title takes the left corner and the line, leaving the right corner.
  list.CellWidth = 4;  // a top line of 5 characters
  toolkit::OpenItemList(list);
  EXPECT_EQ(Cells(10, 15, 5), "Conta\xBF");
  for (int x = 10; x <= 15; ++x) EXPECT_EQ(virt::AttrAt(x, 5), FrameAttr) << x;
}

// Moves: the list opens on `from` scrolled to `top`, takes the keys and is left with Esc.
struct KeyCase {
  std::string_view name;
  std::vector<std::string> items;
  std::uint8_t columns;
  std::uint8_t rows;
  // Both are set before the open. `top` must be a row the open accepts for `from`, or the case
  // stops at its ASSERT.
  std::size_t from, top;
  std::string_view keys;
  std::size_t current, top_row;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class ItemListKeys : public ItemListTest, public ::testing::WithParamInterface<KeyCase> {};

// Moves at either end of the list are silent, so no tone may sound, and an empty key queue at the
// end shows that the run read the whole script up to its Esc.
TEST_P(ItemListKeys, MoveTheHighlightAndScrollToShowIt) {
  const KeyCase& c = GetParam();
  ItemList list = MakeList(c.items, 10, 5, c.columns, c.rows);
  list.Current = c.from;
  list.TopRow = c.top;
  toolkit::OpenItemList(list);
  // The open may scroll to show Current or to keep the rows filled. A case whose start it had
  // changed would test another move than its name says.
  ASSERT_EQ(list.TopRow, c.top) << "the case starts where the list can stand";
  PushKeyScript(c.keys);
  PushKeyScript("\x1b");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Cancelled);
  EXPECT_EQ(list.Current, c.current);
  EXPECT_EQ(list.TopRow, c.top_row);
  ExpectItemsShown(list);
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

// Ten items in one column, four rows shown: top rows 0 to 6.
const std::vector<std::string> Ten = Numbered(10);
// Ten in three columns, two rows of four shown: items 0-2, 3-5, 6-8 and 9; top rows 0 to 2.
const std::vector<std::string> Names = {"anna", "Bert", "carl", "Alice", "bob", "Dora"};

// Paging moves Current and TopRow together: from item 1 with top row 0, PgDn gives 1 + 4 = 5 and 0
// + 4 = 4. Single steps scroll only as far as needed: from item 5 with top row 2, two steps right
// reach item 7 with top row 4, and the step back to item 6 leaves the top row at 4.
INSTANTIATE_TEST_SUITE_P(
    OneColumn, ItemListKeys,
    ::testing::Values(
        KeyCase{"Down", Ten, 1, 4, 0, 0, "{Down}", 1, 0},
        KeyCase{"Down below the rows shown scrolls a row", Ten, 1, 4, 3, 0, "{Down}", 4, 1},
        KeyCase{"Down on the last item stays", Ten, 1, 4, 9, 6, "{Down}", 9, 6},
        KeyCase{"Up on the first item stays", Ten, 1, 4, 0, 0, "{Up}", 0, 0},
        KeyCase{"Up above the rows shown scrolls a row", Ten, 1, 4, 4, 4, "{Up}", 3, 3},
        KeyCase{"Right and Left by item", Ten, 1, 4, 5, 2, "{Right}{Right}{Left}", 6, 4},
        KeyCase{"Left on the first item stays", Ten, 1, 4, 0, 0, "{Left}", 0, 0},
        KeyCase{"Right on the last item stays", Ten, 1, 4, 9, 6, "{Right}", 9, 6},
        KeyCase{"PgDn scrolls a page", Ten, 1, 4, 1, 0, "{PgDn}", 5, 4},
        KeyCase{"PgDn with less than a page left goes to the last", Ten, 1, 4, 7, 6, "{PgDn}", 9,
                6},
        KeyCase{"PgUp scrolls a page", Ten, 1, 4, 6, 6, "{PgUp}", 2, 2},
        KeyCase{"PgUp with less than a page left goes to the first", Ten, 1, 4, 2, 1, "{PgUp}", 0,
                0},
        KeyCase{"End", Ten, 1, 4, 1, 0, "{End}", 9, 6},
        KeyCase{"Home", Ten, 1, 4, 9, 6, "{Home}", 0, 0},
        KeyCase{"a page down and back up", Ten, 1, 4, 0, 0, "{PgDn}{PgUp}", 0, 0}),
    CaseName<KeyCase>);

// Down adds the number of columns. From item 8 that gives 11, past the last item 9, but a shorter
// row does follow, so the highlight goes to 9; on that last row it stays. PgDn adds rows times
// columns: 1 + 2 * 3 = 7, with the top row going from 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    ThreeColumns, ItemListKeys,
    ::testing::Values(KeyCase{"Down by a row", Ten, 3, 2, 1, 0, "{Down}", 4, 0},
                      KeyCase{"Down from above a short last row goes to the last item", Ten, 3, 2,
                              8, 1, "{Down}", 9, 2},
                      KeyCase{"Down on the last row stays", Ten, 3, 2, 9, 2, "{Down}", 9, 2},
                      KeyCase{"Up by a row scrolls", Ten, 3, 2, 4, 1, "{Up}", 1, 0},
                      KeyCase{"Up on the first row stays", Ten, 3, 2, 2, 0, "{Up}", 2, 0},
                      KeyCase{"Right to the next row", Ten, 3, 2, 2, 0, "{Right}", 3, 0},
                      KeyCase{"Right to a row below those shown scrolls", Ten, 3, 2, 5, 0,
                              "{Right}", 6, 1},
                      KeyCase{"Left to the row before", Ten, 3, 2, 3, 0, "{Left}", 2, 0},
                      KeyCase{"PgDn by the rows shown", Ten, 3, 2, 1, 0, "{PgDn}", 7, 2},
                      KeyCase{"PgUp by the rows shown", Ten, 3, 2, 7, 2, "{PgUp}", 1, 0},
                      KeyCase{"End", Ten, 3, 2, 0, 0, "{End}", 9, 2}),
    CaseName<KeyCase>);

// The search ignores case, starts after the highlighted item and wraps round to it. So "a" on
// "anna" finds "Alice" at 3, and "a" on "Alice" comes back to 0. Reaching item 5 with three rows
// shown puts the top row at 3.
INSTANTIATE_TEST_SUITE_P(
    Letters, ItemListKeys,
    ::testing::Values(
        KeyCase{"a letter goes to the next item it begins", Names, 1, 3, 0, 0, "b", 1, 0},
        KeyCase{"a capital finds a small letter", Names, 1, 3, 1, 0, "B", 4, 2},
        KeyCase{"round to the start", Names, 1, 3, 3, 1, "a", 0, 0},
        KeyCase{"the highlighted item's letter moves on", Names, 1, 3, 0, 0, "a", 3, 1},
        KeyCase{"the only item with the letter stays", Names, 1, 3, 5, 3, "d", 5, 3},
        KeyCase{"letter after letter", Names, 1, 3, 0, 0, "cd", 5, 3},
        // Digits are commands of their own ("4", "6") and jump all the same.
        KeyCase{"digits", {"10", "4th", "6th"}, 1, 0, 0, 0, "46", 2, 0}),
    CaseName<KeyCase>);

TEST_F(ItemListTest, KeysWithoutUseBeepAndLeaveTheList) {
  ItemList list = MakeList(Names, 10, 5, 1, 3);
  list.Current = 2;
  toolkit::OpenItemList(list);
  // Five keys, the blank and the backspace among them, which gives the five tones expected below.
  // Enter follows on its own and makes no sound.
  PushKeyScript("x {Ins}{F3}\x08");  // no item begins with "x" or " "
  PushKeyScript("\r");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Chosen);
  EXPECT_EQ(list.Current, 2u);
  EXPECT_EQ(virt::Tones(), (std::vector<virt::Tone>(5, BadBeepTone)));
  ExpectItemsShown(list);
}

// How a run ends: the result, Current, BackToMain and the command state.
struct EndCase {
  // The name labels the case; `command` is what LastCommand must hold after the run, which tells
  // the keys apart where the result alone may not.
  std::string_view name;
  std::string_view key;
  ListResult result;
  toolkit::KeyCommand command;
  bool back_to_main;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ItemListEnd : public ItemListTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ItemListEnd, KeepsTheHighlightedItem) {
  const EndCase& c = GetParam();
  ItemList list = MakeList(Ten, 10, 5, 1, 4);
  toolkit::OpenItemList(list);
  // From item 0 this leads to 9 and back to 8, which is neither the start nor an end of the list,
  // so a run that reset Current on leaving would be noticed.
  PushKeyScript("{End}{Up}");
  PushKeyScript(c.key);
  // Both are set to values a run must not leave behind; the checks below expect them cleared
  // whichever key ends it.
  toolkit::PendingCommand = toolkit::cmdRight;
  toolkit::PendingBarEntry = 3;

  EXPECT_EQ(toolkit::RunItemList(list), c.result);
  EXPECT_EQ(list.Current, 8u);
  EXPECT_EQ(toolkit::BackToMain, c.back_to_main);
  EXPECT_EQ(toolkit::LastCommand, c.command);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_EQ(toolkit::PendingBarEntry, 0);
  ExpectItemsShown(list);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ItemListEnd,
    ::testing::Values(EndCase{"Enter", "\r", ListResult::Chosen, toolkit::cmdEnter, false},
                      EndCase{"Esc", "\x1b", ListResult::Cancelled, toolkit::cmdEsc, false},
                      EndCase{"F10", "{F10}", ListResult::BackToMain, toolkit::cmdF10, true}),
    CaseName<EndCase>);

// The marks on the right frame line for the rows hidden above and below.
struct MarkCase {
  std::string_view name;
  int count;
  std::uint8_t rows;
  std::size_t current;
  std::size_t top_row;  // where the open scrolls to show Current
  // The characters expected beside the first and the last interior row. With one row shown both
  // name the same cell and must be equal.
  std::uint8_t first, last;
};
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class ItemListMarks : public ItemListTest, public ::testing::WithParamInterface<MarkCase> {};

// TopRow is left as the new record has it, so the open does the scrolling: for item 5 with four
// rows shown, the top row becomes 5 - 3 = 2.
TEST_P(ItemListMarks, ShowWhereRowsAreHidden) {
  const MarkCase& c = GetParam();
  ItemList list = MakeList(Numbered(c.count), 10, 5, 1, c.rows);
  list.Current = c.current;
  toolkit::OpenItemList(list);
  EXPECT_EQ(list.TopRow, c.top_row);
  EXPECT_EQ(FirstMark(list), c.first);
  EXPECT_EQ(LastMark(list), c.last);
  const int x2 = CornersOf(list.Layout).x2;
  // The loop includes the corners: a mark changes the character in the line, never its frame
  // colours.
  for (int y = list.Layout.Top; y <= list.Layout.Top + list.Layout.Rows + 1; ++y) {
    EXPECT_EQ(virt::AttrAt(x2, y), FrameAttr) << y;
  }
  // The rest of the line is plain.
  for (int y = list.Layout.Top + 2; y < list.Layout.Top + list.Layout.Rows; ++y) {
    EXPECT_EQ(virt::CharAt(x2, y), PlainLine) << y;
  }
}

// A triangle says that rows are hidden in that direction. With one row shown, the single cell
// needs the up-down arrow when rows are hidden both ways.
INSTANTIATE_TEST_SUITE_P(
    Marks, ItemListMarks,
    ::testing::Values(MarkCase{"every row shown", 4, 4, 3, 0, PlainLine, PlainLine},
                      MarkCase{"rows below", 10, 4, 0, 0, PlainLine, MoreBelow},
                      MarkCase{"rows above and below", 10, 4, 5, 2, MoreAbove, MoreBelow},
                      MarkCase{"rows above", 10, 4, 9, 6, MoreAbove, PlainLine},
                      MarkCase{"one row shown, rows below", 3, 1, 0, 0, MoreBelow, MoreBelow},
                      MarkCase{"one row shown, rows above and below", 3, 1, 1, 1, MoreBoth,
                               MoreBoth},
                      MarkCase{"one row shown, rows above", 3, 1, 2, 2, MoreAbove, MoreAbove},
                      MarkCase{"one row, nothing hidden", 1, 1, 0, 0, PlainLine, PlainLine}),
    CaseName<MarkCase>);

// Esc ends a run but leaves the list open and drawn, so it can be run again without another open,
// each run going on from where the last one left Current and TopRow.
TEST_F(ItemListTest, MarksFollowTheScrolling) {
  ItemList list = MakeList(Ten, 10, 5, 1, 4);
  toolkit::OpenItemList(list);
  PushKeyScript("{End}\x1b");
  toolkit::RunItemList(list);
  EXPECT_EQ(FirstMark(list), MoreAbove);
  EXPECT_EQ(LastMark(list), PlainLine);
  PushKeyScript("{Up}{Up}{Up}{Up}\x1b");  // item 5 at the top: rows hidden both ways
  toolkit::RunItemList(list);
  EXPECT_EQ(list.TopRow, 5u);
  EXPECT_EQ(FirstMark(list), MoreAbove);
  EXPECT_EQ(LastMark(list), MoreBelow);
  PushKeyScript("{Home}\x1b");
  toolkit::RunItemList(list);
  EXPECT_EQ(FirstMark(list), PlainLine);
  EXPECT_EQ(LastMark(list), MoreBelow);
}

TEST_F(ItemListTest, AClickOnTheUpDownArrowOfOneRowPagesDown) {
  ItemList list = MakeList(Numbered(3), 10, 5, 1, 1);  // frame columns 10..19, rows 5..7
  list.Current = 1;
  toolkit::OpenItemList(list);
  // The click stands for a page down because of the mark in that cell, so the test has no meaning
  // unless the arrow is there first.
  ASSERT_EQ(FirstMark(list), MoreBoth);
  virt::PushClick(19, 6);
  PushKeyScript("\x1b");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Cancelled);
  // A page is one row here: item 1 becomes item 2, the last one, and the arrow turns into the up
  // triangle. The click does not end the run, which is why Esc is queued behind it.
  EXPECT_EQ(list.Current, 2u);
  EXPECT_EQ(FirstMark(list), MoreAbove);
  ExpectItemsShown(list);
}

TEST_F(ItemListTest, AThousandItemsScrollToTheEndAndBack) {
  ItemList list = MakeList(Numbered(1000), 10, 2);
  toolkit::OpenItemList(list);
  // The longest text, "Item 1000", has 9 characters, so the cell is 11 wide; from row 2 there is
  // room for 21 rows.
  ASSERT_EQ(list.Layout, (ItemListLayout{10, 2, 1, 21, 11}));
  PushKeyScript("{End}\x1b");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Cancelled);
  EXPECT_EQ(list.Current, 999u);
  // The last page starts at 1000 - 21 = 979, so the bottom row shows item 999 and the top one item
  // 979, whose texts count from 1.
  EXPECT_EQ(list.TopRow, 979u);
  EXPECT_EQ(Cells(11, 21, 23), " Item 1000 ");
  EXPECT_EQ(Cells(11, 21, 3), " Item 980  ");
  ExpectItemsShown(list);

  std::string pages;
  // After 47 pages the highlight is on item 12; the 48th has less than a page left and goes to
  // item 0.
  for (int i = 0; i < 48; ++i) pages += "{PgUp}";  // 999 = 47 * 21 + 12
  PushKeyScript(pages + "\x1b");
  toolkit::RunItemList(list);
  EXPECT_EQ(list.Current, 0u);
  EXPECT_EQ(list.TopRow, 0u);

  std::string downs;
  // One step fewer than there are items, to land on the last one without pressing against the end.
  for (int i = 0; i < 999; ++i) downs += "{Down}";
  PushKeyScript(downs + "\r");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Chosen);
  EXPECT_EQ(list.Current, 999u);
  EXPECT_EQ(list.TopRow, 979u);
  ExpectItemsShown(list);
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(ItemListTest, CloseAfterScrollingPutsBackEveryCellAndTheOutputWindow) {
  const ScreenState before = ScreenState::Take();
  ItemList list = MakeList(Numbered(50), 12, 6, 3, 6, 0, "Title");
  toolkit::OpenItemList(list);
  // The keys lead through items 18, 19, 49 and 31, and "i", with which each text begins, moves on
  // to 32. The mix of scrolls redraws the interior often before the close has to bring back what
  // was under it.
  PushKeyScript("{PgDn}{Right}{End}{PgUp}i\r");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Chosen);
  toolkit::CloseItemList(list);

  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_EQ(after.window.x1, 3);
  EXPECT_EQ(after.window.y1, 4);
  EXPECT_EQ(after.window.x2, 60);
  EXPECT_EQ(after.window.y2, 20);
  // The output window comes back as it was, but the cursor goes to the window's first cell and not
  // to its former place.
  EXPECT_EQ(after.cursor_column, 1);
  EXPECT_EQ(after.cursor_row, 1);

  // A second close has nothing left to put back over what the program drew since.
  platform::SetOutputWindow(1, 1, 80, 25);
  // The repaint replaces the cells the first close put back, so a second close that wrote its
  // saved cells again would show.
  platform::CurrentColor = 0x5A;
  platform::ClearWindow();
  const ScreenState repainted = ScreenState::Take();
  toolkit::CloseItemList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), repainted));
}

// One call opens, runs and closes, so the choice remains in the record while the screen shows
// nothing of the list. "d" leads straight to "Dora", item 5.
TEST_F(ItemListTest, ChooseItemOpensRunsAndCloses) {
  const ScreenState before = ScreenState::Take();
  ItemList list = MakeList(Names, 30, 8, 2);
  PushKeyScript("d\r");
  EXPECT_EQ(toolkit::ChooseItem(list), ListResult::Chosen);
  EXPECT_EQ(list.Current, 5u);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

TEST_F(ItemListTest, NestedInAWindowTheCloseReturnsToThatWindow) {
  toolkit::PopupWindow window{};
  window.X = 5;
  window.Y = 3;
  window.Width = 60;
  window.Height = 15;
  // Two bytes for each cell of the frame, which is two wider and two higher than the interior: (60
  // + 2) * (15 + 2) cells.
  window.Buffer = toolkit::NewScreenBuffer(2 * 62 * 17);
  toolkit::OpenWindow(window);
  // Closing a list leaves the cursor on the window's first cell. It is put there before the state
  // is taken, so that the states before and after can match.
  platform::MoveCursor(1, 1);
  const ScreenState window_open = ScreenState::Take();

  ItemList list = MakeList(Numbered(30), 20, 8, 2, 4);
  toolkit::OpenItemList(list);
  PushKeyScript("{PgDn}\x1b");
  toolkit::RunItemList(list);
  toolkit::CloseItemList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), window_open));
}

TEST_F(ItemListTest, CurrentAndTopRowAreKeptBetweenRunsAndBroughtIntoRange) {
  ItemList list = MakeList(Ten, 10, 5, 1, 4);
  toolkit::OpenItemList(list);
  PushKeyScript("{End}{Up}\x1b");
  toolkit::RunItemList(list);
  toolkit::CloseItemList(list);

  toolkit::OpenItemList(list);  // as it was left
  EXPECT_EQ(list.Current, 8u);
  EXPECT_EQ(list.TopRow, 6u);
  ExpectItemsShown(list);
  toolkit::CloseItemList(list);

  // Five items with four rows shown allow top rows 0 and 1. Current 8 becomes 4 and the kept top
  // row 6 becomes 1.
  list.Items.resize(5);  // Current past the items: the last one, scrolled to show it
  toolkit::OpenItemList(list);
  EXPECT_EQ(list.Current, 4u);
  EXPECT_EQ(list.TopRow, 1u);
  ExpectItemsShown(list);
  toolkit::CloseItemList(list);

  list.TopRow = 40;  // a top row past the rows: as far down as they go
  // Item 2 is visible from top row 1, so the limit on TopRow is tested here without a scroll to
  // show Current.
  list.Current = 2;
  toolkit::OpenItemList(list);
  EXPECT_EQ(list.TopRow, 1u);
  ExpectItemsShown(list);
}

TEST_F(ItemListTest, DrawItemListShowsChangedItemsInTheFrameOfTheOpen) {
  const ScreenState before = ScreenState::Take();
  ItemList list = MakeList(Numbered(3), 10, 5);
  toolkit::OpenItemList(list);
  // A redraw must keep this geometry whatever the items become; sizes are worked out again by the
  // next open.
  const ItemListLayout opened = list.Layout;
  EXPECT_EQ(LastMark(list), PlainLine);

  list.Items = Numbered(10);  // seven more, in the same three rows
  list.Current = 9;
  platform::SetOutputWindow(1, 1, 80, 25);  // the program drew elsewhere meanwhile
  toolkit::DrawItemList(list);
  EXPECT_EQ(list.Layout, opened);
  // Ten items in the three rows kept from the open: 10 - 3 = 7 is the lowest top row, and it shows
  // item 9 in the last row.
  EXPECT_EQ(list.TopRow, 7u);
  // "Item 10" with its blank just fills the 8 columns measured for "Item 3"; a fresh open would
  // have made the cells 9 wide.
  EXPECT_EQ(Cells(11, 18, 8), " Item 10");
  EXPECT_EQ(FirstMark(list), MoreAbove);
  ExpectItemsShown(list);
  ExpectUnchangedOutside(before, CornersOf(opened));
  // The draw sets the output window to the interior again, although the program had moved it to
  // the whole screen.
  const platform::OutputWindow inside = platform::GetOutputWindow();
  EXPECT_EQ(inside.x1, 11);
  EXPECT_EQ(inside.y2, 8);

  list.Items = {"Only"};  // fewer: Current and TopRow come back into range
  list.Title = "New";     // and a title of its own, centred in the same top line
  toolkit::DrawItemList(list);
  // The line between the corners has 8 columns. "New" leaves 5, split as 2 on the left and 3 on
  // the right.
  EXPECT_EQ(Cells(10, 19, 5), "\xDA\xC4\xC4New\xC4\xC4\xC4\xBF");
  for (int x = 10; x <= 19; ++x) EXPECT_EQ(virt::AttrAt(x, 5), FrameAttr) << x;
  EXPECT_EQ(list.Current, 0u);
  EXPECT_EQ(list.TopRow, 0u);
  ExpectItemsShown(list);
  EXPECT_EQ(FirstMark(list), PlainLine);

  toolkit::CloseItemList(list);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  toolkit::DrawItemList(list);  // closed: nothing is drawn
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

TEST_F(ItemListTest, WithoutItemsTheInteriorIsEmptyAndEnterCancels) {
  const ScreenState before = ScreenState::Take();
  ItemList list = MakeList({}, 10, 5, 1, 0, 0);
  // An index with no item behind it; the open brings it to 0, the value an empty list keeps.
  list.Current = 4;
  toolkit::OpenItemList(list);
  EXPECT_EQ(list.Current, 0u);
  // Without texts to measure, the interior is one row of a single cell with the least width, 2
  // columns.
  EXPECT_EQ(Cells(10, 13, 6), Line + std::string("  ") + Line);
  EXPECT_EQ(virt::AttrAt(11, 6), ItemAttr);
  EXPECT_EQ(virt::AttrAt(12, 6), ItemAttr);
  // Moves have nowhere to go and stay silent, while the letter finds no item and beeps. Enter ends
  // the run as Cancelled, since there is nothing to choose, yet LastCommand still tells that it
  // was Enter.
  PushKeyScript("{Down}{End}{PgDn}a\r");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Cancelled);
  EXPECT_EQ(toolkit::LastCommand, toolkit::cmdEnter);
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>{BadBeepTone});  // for the letter only
  EXPECT_EQ(list.Current, 0u);
  toolkit::CloseItemList(list);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

TEST_F(ItemListTest, CellsUnderItAreItsOwnTakenFromNoPoolAndGrownOnlyWhenNeeded) {
  ItemList list = MakeList(Numbered(3), 10, 5);  // frame of 10 x 5 cells: 100 bytes
  const std::size_t free = platform::PoolFreeBytes();
  toolkit::OpenItemList(list);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
  toolkit::CloseItemList(list);
  // The memory stays with the record after the close, so its view can be compared across opens.
  // The pool's free bytes are the same while the list is open, so the cells were not taken from
  // there.
  const toolkit::ScreenBuffer taken = list.Buffer.View();
  ASSERT_NE(taken.bytes, nullptr);
  EXPECT_GE(taken.size, 100u);

  toolkit::OpenItemList(list);  // the same size again: the same memory
  toolkit::CloseItemList(list);
  EXPECT_EQ(list.Buffer.View(), taken);

  list.Items.resize(2);  // smaller: still the same
  toolkit::OpenItemList(list);
  toolkit::CloseItemList(list);
  EXPECT_EQ(list.Buffer.View(), taken);

  const ScreenState before = ScreenState::Take();
  // "Item 10" makes cells of 9 and a frame 11 wide, and twelve rows make it 14 high: 11 * 14 * 2
  // bytes = 308, more than the 100 the first frame needed.
  list.Items = Numbered(12);  // 11 x 14 cells need 308
  toolkit::OpenItemList(list);
  EXPECT_GE(list.Buffer.View().size, 308u);
  toolkit::CloseItemList(list);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  EXPECT_EQ(platform::PoolFreeBytes(), free);
}

TEST_F(ItemListTest, SuppressedOpenDrawAndCloseChangeNothingAndRunStillMoves) {
  const ScreenState before = ScreenState::Take();
  ItemList list = MakeList(Ten, 10, 5, 1, 4, 0, "Title");
  // Item 20 does not exist. An open that did its work would bring Current into range, so finding
  // 20 afterwards shows that it left the record alone.
  list.Current = 20;
  // Recognisable values: neither the open nor the close may write the saved window while windows
  // are suppressed.
  list.SavedWindow = {1, 2, 3, 4};

  toolkit::SuppressWindows = true;
  toolkit::OpenItemList(list);
  toolkit::DrawItemList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(list.Current, 20u);
  EXPECT_EQ(list.Layout, ItemListLayout{});
  EXPECT_EQ(list.Buffer.View(), toolkit::ScreenBuffer{});

  list.Current = 1;
  // The run works without an open layout and pages by the four rows asked for: 1, then 2, then 2 +
  // 4 = 6, with the top row going from 0 to 4.
  PushKeyScript("{Down}{PgDn}\r");
  EXPECT_EQ(toolkit::RunItemList(list), ListResult::Chosen);
  EXPECT_EQ(list.Current, 6u);
  EXPECT_EQ(list.TopRow, 4u);
  // Suppression is still on, so the close is tested under it too and must not put back cells that
  // were never saved.
  toolkit::CloseItemList(list);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(list.SavedWindow, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

TEST_F(ItemListTest, MakeItemListTakesTheSchemeColours) {
  ItemList list = toolkit::MakeItemList(4, 6, {"One", "Two"}, "Pick");
  EXPECT_EQ(list.X, 4);
  EXPECT_EQ(list.Y, 6);
  EXPECT_EQ(list.Items, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(list.Title, "Pick");
  // Compared with the scheme's variables and not with fixed numbers, so the test holds for
  // whichever scheme is in force.
  EXPECT_EQ(list.FrameFore, toolkit::FrameForeColor);
  EXPECT_EQ(list.FrameBack, toolkit::FrameBackColor);
  EXPECT_EQ(list.ItemFore, toolkit::ListForeColor);
  EXPECT_EQ(list.ItemBack, toolkit::ListBackColor);
  EXPECT_EQ(list.HighFore, toolkit::HighForeColor);
  EXPECT_EQ(list.HighBack, toolkit::HighBackColor);
}

}  // namespace
}  // namespace velkarn::toolkit_test
