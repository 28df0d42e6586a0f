/*
 * Opens pull-down menus on a painted screen, feeds them scripted keys and checks the returned
 * item, the record, the shared command state and the screen cells. A test fills a record, opens
 * it, queues keys, runs it and mostly closes it again; keys must be queued before the run, which
 * reads them until one ends it. Current and the highlight outlive a run, so several runs can
 * follow one opening. Later tests cover drawing, numbers out of range, frames that do not fit the
 * screen and long titles.
 */
#include "toolkit/menus/pull_down_menu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame_checks.h"
#include "platform/core/keyboard.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::ClosePullDown;
using toolkit::DrawMenuItem;
using toolkit::DrawMenuItemHighlighted;
using toolkit::OpenPullDown;
using toolkit::PullDownMenu;
using toolkit::RunPullDown;

// Differs from the foreground colours MakeMenu sets, so a hot letter can be told from the rest of
// its item by attribute alone.
constexpr std::uint8_t ChosenHotKeyColor = 12;

// Columns 10..27, items right-aligned in 12 of the 16 interior columns.
PullDownMenu MakeMenu(std::initializer_list<std::string_view> items, std::string_view hot_keys) {
  // The list is copied without a bounds check, so it must not hold more items than the record has
  // room for.
  PullDownMenu menu;
  std::size_t i = 0;
  for (std::string_view item : items) menu.Items[i++] = item;
  menu.Count = static_cast<std::uint8_t>(items.size());
  menu.HotKeys = hot_keys;
  menu.Current = 1;
  menu.X = 10;
  menu.Y = 4;
  menu.Width = 16;
  menu.ItemWidth = 12;
  // The four backgrounds differ from one another, and so do the foregrounds. A cell drawn with the
  // wrong pair therefore cannot match the expected attribute by chance.
  menu.FrameBack = 1;
  menu.FrameFore = 14;
  menu.ItemFore = 7;
  menu.MaskedFore = 8;
  menu.HighBack = 2;
  menu.HighFore = 15;
  menu.ItemBack = 3;
  menu.WindowBack = 5;
  menu.ValueFore = 9;
  // Sized for the largest menu and not for Count, because one test raises Count after the record
  // is made. The 2 in front is for character and attribute; the other two add the frame's columns
  // and rows.
  menu.Buffer = toolkit::NewScreenBuffer(2 * (menu.Width + 2) * (toolkit::MaxMenuItems + 2));
  return menu;
}

// The base menu of most key tests. Nine items leave two mask positions beyond Count, and the first
// letters are all different, so a hot key names exactly one item.
PullDownMenu NineItems() {
  return MakeMenu(
      {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India"},
      "ABCDEFGHI");
}

// Screen cells of item i's field, and the items whose field starts in the highlight colours.
std::string ItemField(const PullDownMenu& menu, int item) {
  // The substring counts from 0 and columns from 1, so index X is column X + 1, the first one
  // after the left frame line.
  return virt::RowBytes(menu.Y + item).substr(menu.X, menu.ItemWidth);
}
// Gives a list and not a single number, so a highlight that was left behind or is missing fails
// the comparison as well. One cell stands for the item, because the highlight colours the whole
// field, blanks included.
std::vector<int> HighlightedItems(const PullDownMenu& menu) {
  std::vector<int> items;
  for (int i = 1; i <= menu.Count; ++i) {
    if (virt::AttrAt(menu.X + 1, menu.Y + i) == Attribute(menu.HighFore, menu.HighBack)) {
      items.push_back(i);
    }
  }
  return items;
}

class PullDownMenuTest : public ToolkitTest {
 protected:
  // The window and cursor are set to values other than the full screen and the top-left corner.
  // Otherwise a close that restored nothing could pass for one that restored the window.
  void SetUp() override {
    ToolkitTest::SetUp();
    toolkit::HotKeyColor = ChosenHotKeyColor;
    PaintDistinctScreen();
    platform::CurrentColor = 0x07;
    platform::SetOutputWindow(3, 2, 60, 22);
    platform::MoveCursor(7, 5);
  }
};

// The mask is one object through the whole test, so each step builds on the last: "ab" replaces
// positions 1 and 2 and the "-" from the text before it stays at 3. A text longer than eleven is
// cut.
TEST(SelectionMaskTest, NewMaskIsAllSelectableAndTextReplacesOnlyItsPositions) {
  toolkit::SelectionMask mask;
  EXPECT_EQ(mask.Positions(), "***********");
  mask = "* -";
  EXPECT_EQ(mask.Positions(), "* -********");
  mask = "ab";
  EXPECT_EQ(mask.Positions(), "ab-********");
  mask = "123456789ABCDEF";
  EXPECT_EQ(mask.Positions(), "123456789AB");
  mask.Set(3, '*');
  EXPECT_TRUE(mask.IsSelectable(3));
  EXPECT_FALSE(mask.IsSelectable(2));
  // Positions beyond the eleven are read and written as the nearest one.
  mask.Set(0, 'x');
  mask.Set(40, 'y');
  EXPECT_EQ(mask.At(1), 'x');
  EXPECT_EQ(mask.At(11), 'y');
  EXPECT_EQ(mask.At(12), 'y');
}

// The mask allows positions 1, 3, 5, 7, 9 and 11, but there are nine items, so Down from 9 must
// wrap to 1 and not stop at 11. Esc ends each run without undoing the move, and the next run goes
// on from there.
TEST_F(PullDownMenuTest, SpacedMaskMakesUpAndDownSkipEveryOtherItemAndWrap) {
  PullDownMenu menu = NineItems();
  menu.Mask = "* * * * * *";
  OpenPullDown(menu);
  for (int expected : {3, 5, 7, 9, 1}) {
    PushKeys({"Down", "Esc"});
    EXPECT_EQ(RunPullDown(menu), 0);
    EXPECT_EQ(menu.Current, expected);
    EXPECT_EQ(HighlightedItems(menu), std::vector<int>{expected});
  }
  PushKeys({"Up", "Esc"});
  RunPullDown(menu);
  EXPECT_EQ(menu.Current, 9);
  // From item 9 two steps up pass over 8 and 6: 9, 7, 5.
  PushKeys({"Up", "Up", "Enter"});
  EXPECT_EQ(RunPullDown(menu), 5);
  EXPECT_EQ(HighlightedItems(menu), std::vector<int>{5});
  EXPECT_TRUE(virt::Tones().empty());
}

// Item 1 is the way out when nothing can be chosen. The opening makes it selectable in the
// record's own mask and moves Current there; after that Up and Down find no other item and come
// back to it without a beep.
TEST_F(PullDownMenuTest, MaskWithoutSelectableItemsStillLeavesItemOne) {
  PullDownMenu menu = NineItems();
  menu.Mask = "-----------";
  menu.Current = 4;
  OpenPullDown(menu);
  EXPECT_EQ(menu.Current, 1);
  EXPECT_EQ(menu.Mask.At(1), '*');
  PushKeys({"Up", "Down", "Down", "Enter"});
  EXPECT_EQ(RunPullDown(menu), 1);
  EXPECT_EQ(HighlightedItems(menu), std::vector<int>{1});
  EXPECT_TRUE(virt::Tones().empty());
}

// The mask changes after the opening, so the run has to repeat the check. Current 3 is masked, and
// it falls back to item 1 and not to the nearer item 2, although item 2 was selectable from the
// start.
TEST_F(PullDownMenuTest, RunForcesItemOneSelectableAndLeavesAMaskedCurrent) {
  PullDownMenu menu = NineItems();
  OpenPullDown(menu);
  menu.Mask = "-*-";
  menu.Current = 3;
  PushKeys({"Enter"});
  EXPECT_EQ(RunPullDown(menu), 1);
  EXPECT_EQ(menu.Mask.At(1), '*');
}

// Position 3 holds a blank, which masks the item just as "-" does. Item 3 must then be drawn in
// the masked colour and not as the highlight.
TEST_F(PullDownMenuTest, OpeningOnAMaskedCurrentHighlightsAndStoresItemOne) {
  PullDownMenu menu = NineItems();
  menu.Mask = "** -";
  menu.Current = 3;
  OpenPullDown(menu);
  EXPECT_EQ(menu.Current, 1);
  EXPECT_EQ(HighlightedItems(menu), std::vector<int>{1});
  EXPECT_EQ(virt::AttrAt(menu.X + 1, menu.Y + 3), Attribute(menu.MaskedFore, menu.ItemBack));
}

// A hot key both moves the highlight and ends the run, so no Enter is queued. The menu is closed
// on each pass because the next one opens in the same place.
TEST_F(PullDownMenuTest, HotKeyChoosesItsItemInEitherCase) {
  for (std::string_view key : {"f", "F"}) {
    PullDownMenu menu = NineItems();
    menu.Current = 2;
    OpenPullDown(menu);
    PushKeys({key});
    EXPECT_EQ(RunPullDown(menu), 6) << key;
    EXPECT_EQ(menu.Current, 6);
    EXPECT_EQ(HighlightedItems(menu), std::vector<int>{6});
    // The item left behind is back in normal form, its hot letter included.
    EXPECT_EQ(virt::AttrAt(menu.X + 8, menu.Y + 2), Attribute(ChosenHotKeyColor, menu.ItemBack));
    // "Bravo" has 7 blanks before it in the field of 12, so its hot "B" is in column 8 and the
    // plain "r" in column 9.
    EXPECT_EQ(virt::AttrAt(menu.X + 9, menu.Y + 2), Attribute(menu.ItemFore, menu.ItemBack));
    ClosePullDown(menu);
  }
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(PullDownMenuTest, OnlyTheFirstOccurrenceOfAHotKeyCounts) {
  PullDownMenu menu = MakeMenu({"One", "Two", "Three"}, "OTT");
  menu.Mask = "*-*";
  OpenPullDown(menu);
  // "T" belongs to item 2, which is masked; item 3's "T" is never reached.
  PushKeys({"t", "Esc"});
  // The 0 comes from the Esc; the refused "t" only adds the one beep.
  EXPECT_EQ(RunPullDown(menu), 0);
  EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>{BadBeepTone});
}

// A refused key must not end the run. No second key is queued, so the run asks for one and the
// virtual keyboard throws KeysExhausted; that exception is the proof that the menu was still
// waiting.
TEST_F(PullDownMenuTest, KeysThatChooseNothingBeepAndChangeNothing) {
  // Item 2 is masked; "D" stands at a position beyond Count.
  struct Case {
    std::string_view key;
    std::string_view why;
  };
  for (const Case& c :
       {Case{"b", "masked hot key"}, Case{"Z", "no hot key"},
        Case{"Home", "extended key without a command here"},
        Case{"+", "key with a command of its own"}, Case{"d", "hot key beyond Count"}}) {
    // The exception leaves the menu open and its beep recorded, so each pass starts afresh. The
    // hot key colour has to be set again afterwards.
    StartUp(3);
    toolkit::HotKeyColor = ChosenHotKeyColor;
    PullDownMenu menu = MakeMenu({"Alpha", "Bravo", "Charlie"}, "ABCD");
    menu.Mask = "*-*";
    menu.Current = 3;
    OpenPullDown(menu);
    const ScreenState opened = ScreenState::Take();
    PushKeys({c.key});
    EXPECT_THROW(RunPullDown(menu), virt::KeysExhausted) << c.why;
    EXPECT_EQ(virt::Tones(), std::vector<virt::Tone>{BadBeepTone}) << c.why;
    EXPECT_TRUE(SameCells(ScreenState::Take().cells, opened.cells)) << c.why;
    EXPECT_EQ(menu.Current, 3) << c.why;
  }
}

// A key that leaves the menu, with BackToMain before and after. Esc appears with both starting
// values, since it must leave the flag as it was, while F10 sets it.
struct LeavingCase {
  std::string_view key;
  bool back_to_main_before;
  bool back_to_main_after;
  toolkit::KeyCommand last_command;
};
void PrintTo(const LeavingCase& c, std::ostream* out) {
  *out << c.key << " with BackToMain " << c.back_to_main_before;
}

class PullDownLeavingTest : public PullDownMenuTest,
                            public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(PullDownLeavingTest, LeavesWithoutAChoiceAndClearsPendingCommand) {
  const LeavingCase& c = GetParam();
  PullDownMenu menu = NineItems();
  menu.Current = 4;
  OpenPullDown(menu);
  toolkit::BackToMain = c.back_to_main_before;
  // A command left over from elsewhere. The run must not take it for a keystroke, which would
  // choose item 4, and must not leave it for the next menu.
  toolkit::PendingCommand = toolkit::cmdEnter;
  PushKeys({c.key});
  EXPECT_EQ(RunPullDown(menu), 0);
  EXPECT_EQ(toolkit::BackToMain, c.back_to_main_after);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_EQ(toolkit::LastCommand, c.last_command);
  EXPECT_EQ(menu.Current, 4);
  EXPECT_TRUE(virt::Tones().empty());
}

INSTANTIATE_TEST_SUITE_P(EscAndF10, PullDownLeavingTest,
                         ::testing::Values(LeavingCase{"F10", false, true, toolkit::cmdF10},
                                           LeavingCase{"Esc", false, false, toolkit::cmdEsc},
                                           LeavingCase{"Esc", true, true, toolkit::cmdEsc}));

// When allowed, the key ends the run with 0 and stays in PendingCommand for the caller, such as a
// menu bar that moves on to its neighbour. When not allowed, it is swallowed and the run waits for
// the next key.
TEST_F(PullDownMenuTest, LeftAndRightLeaveOnlyWhenAllowed) {
  for (const auto& [key, command] :
       {std::pair{"Left", toolkit::cmdLeft}, std::pair{"Right", toolkit::cmdRight}}) {
    PullDownMenu menu = NineItems();
    menu.Current = 2;
    menu.LeftRightAllowed = true;
    OpenPullDown(menu);
    PushKeys({key});
    EXPECT_EQ(RunPullDown(menu), 0) << key;
    EXPECT_EQ(toolkit::PendingCommand, command) << key;
    EXPECT_EQ(toolkit::LastCommand, command) << key;

    // Not allowed: ignored without a beep, and the next key zeroes nothing left pending.
    menu.LeftRightAllowed = false;
    // PendingCommand still holds the arrow from the run before. The result 2 and cmdNone show that
    // it neither ended this run nor outlived it.
    PushKeys({key, "Enter"});
    EXPECT_EQ(RunPullDown(menu), 2) << key;
    EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone) << key;
    EXPECT_EQ(HighlightedItems(menu), std::vector<int>{2}) << key;
    ClosePullDown(menu);
  }
  EXPECT_TRUE(virt::Tones().empty());
}

// The keys move the highlight before the close, so the saved cells must come back over a menu that
// has been redrawn since it opened. The output window returns too, but the cursor goes to the
// top-left and not back to (7, 5).
TEST_F(PullDownMenuTest, OpenThenCloseRestoresEveryCellAndTheOutputWindow) {
  const ScreenState before = ScreenState::Take();
  PullDownMenu menu = NineItems();
  menu.Title = "Letters";
  OpenPullDown(menu);
  PushKeys({"Down", "Down", "g"});
  EXPECT_EQ(RunPullDown(menu), 7);
  ClosePullDown(menu);

  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_EQ(after.window.x1, before.window.x1);
  EXPECT_EQ(after.window.y1, before.window.y1);
  EXPECT_EQ(after.window.x2, before.window.x2);
  EXPECT_EQ(after.window.y2, before.window.y2);
  EXPECT_EQ(after.cursor_column, 1);
  EXPECT_EQ(after.cursor_row, 1);
}

// With windows suppressed nothing is saved on opening, so the close must not write the buffer
// back. The menu is never run here.
TEST_F(PullDownMenuTest, SuppressedWindowsMakeOpenAndCloseDoNothing) {
  const ScreenState before = ScreenState::Take();
  PullDownMenu menu = NineItems();
  toolkit::SuppressWindows = true;
  OpenPullDown(menu);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  ClosePullDown(menu);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

// The interior is columns 11..26, and the window also takes in column 27, where the right frame
// line stands. Without that spare column, writing the last character of a full-width item would
// wrap the cursor, and on the bottom row scroll the items.
TEST_F(PullDownMenuTest, OpenLeavesTheItemWindowOneColumnWiderThanTheInterior) {
  PullDownMenu menu = NineItems();
  OpenPullDown(menu);
  const platform::OutputWindow window = platform::GetOutputWindow();
  EXPECT_EQ(window.x1, 11);
  EXPECT_EQ(window.y1, 5);
  EXPECT_EQ(window.x2, 27);
  EXPECT_EQ(window.y2, 13);
}

TEST_F(PullDownMenuTest, FullWidthItemOnTheLastRowNeitherWrapsNorScrolls) {
  // An item holds at most 15 characters.
  PullDownMenu menu = MakeMenu({"Short", "Exactly15Chars!"}, "SE");
  menu.Width = 15;
  menu.ItemWidth = 15;
  menu.Current = 2;
  const ScreenState before = ScreenState::Take();
  OpenPullDown(menu);
  // Up and back Down draw item 2, on the bottom row, in both normal and highlighted form. The two
  // direct calls below then do the same outside a run.
  PushKeys({"Up", "Down", "Enter"});
  EXPECT_EQ(RunPullDown(menu), 2);
  DrawMenuItem(menu, 2);
  DrawMenuItemHighlighted(menu, 2);

  const int x2 = menu.X + menu.Width + 1;
  const int y2 = menu.Y + menu.Count + 1;
  const ScreenState after = ScreenState::Take();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      // Only cells outside the frame are compared here; a wrap or scroll that reached past it
      // would show as a changed character or attribute.
      if (x >= menu.X && x <= x2 && y >= menu.Y && y <= y2) continue;
      const std::size_t cell = (y - 1) * platform::RowStride + (x - 1) * 2;
      ASSERT_EQ(after.cells[cell], before.cells[cell]) << x << "," << y;
      ASSERT_EQ(after.cells[cell + 1], before.cells[cell + 1]) << x << "," << y;
    }
  }
  EXPECT_EQ(virt::RowBytes(menu.Y + 1).substr(menu.X - 1, 17),
            "\xB3" + std::string(10, ' ') + "Short\xB3");
  EXPECT_EQ(virt::RowBytes(menu.Y + 2).substr(menu.X - 1, 17), "\xB3"
                                                               "Exactly15Chars!\xB3");
  EXPECT_EQ(virt::RowBytes(y2).substr(menu.X - 1, 17), "\xC0" + std::string(15, '\xC4') + "\xD9");
}

TEST_F(PullDownMenuTest, FrameTitleAndClearedInterior) {
  PullDownMenu menu = MakeMenu({"One", "Two"}, "OT");
  menu.Title = "Menu";
  OpenPullDown(menu);
  const std::uint8_t frame = Attribute(menu.FrameFore, menu.FrameBack);
  // Width 16 and a title of 4: d = 13, the title starts 7 columns right of the corner.
  EXPECT_EQ(virt::RowBytes(menu.Y).substr(menu.X - 1, 18),
            "\xDA" + std::string(6, '\xC4') + "Menu" + std::string(6, '\xC4') + "\xBF");
  // The title has the same colours as the frame line around it.
  for (int x = menu.X; x <= menu.X + 17; ++x) EXPECT_EQ(virt::AttrAt(x, menu.Y), frame) << x;
  // The columns after the item field keep the interior's cleared background.
  for (int x = menu.X + 1 + menu.ItemWidth; x <= menu.X + menu.Width; ++x) {
    EXPECT_EQ(virt::CharAt(x, menu.Y + 1), ' ');
    // Only the three background bits are compared, since the foreground of a blank cell is not
    // visible.
    EXPECT_EQ(virt::AttrAt(x, menu.Y + 1) >> 4 & 7, menu.WindowBack) << x;
  }
}

// The hot letter is the first match in the text, whatever its case, and is shown as a capital.
// "String Var" has 2 blanks before it and its "t" is second, so column 4 reads "T". Masked and
// highlighted items get one colour throughout.
TEST_F(PullDownMenuTest, DrawnItemsAreRightAlignedWithTheirHotLetter) {
  PullDownMenu menu =
      MakeMenu({"String Var", "Data tree", "Masked", "No hot", "Beyond", "Lit"}, "TTMQB");
  // Item 5 has no hot key: the text is shorter now than the "B" that once stood there.
  menu.HotKeys = "TTMQ";
  menu.Mask = "***-";
  menu.Current = 6;
  OpenPullDown(menu);

  const std::uint8_t normal = Attribute(menu.ItemFore, menu.ItemBack);
  const std::uint8_t hot = Attribute(ChosenHotKeyColor, menu.ItemBack);
  const std::uint8_t masked = Attribute(menu.MaskedFore, menu.ItemBack);
  const std::uint8_t high = Attribute(menu.HighFore, menu.HighBack);
  struct Expected {
    int item;
    std::string_view text;
    int hot_column;  // in the field, 0 for none
    std::uint8_t attribute;
  };
  for (const Expected& e :
       {Expected{1, "  STring Var", 4, normal}, Expected{2, "   DaTa tree", 6, normal},
        Expected{3, "      Masked", 7, normal}, Expected{4, "      No hot", 0, masked},
        Expected{5, "      Beyond", 0, normal}, Expected{6, "         Lit", 0, high}}) {
    EXPECT_EQ(ItemField(menu, e.item), e.text) << "item " << e.item;
    for (int column = 1; column <= menu.ItemWidth; ++column) {
      EXPECT_EQ(virt::AttrAt(menu.X + column, menu.Y + e.item),
                column == e.hot_column ? hot : e.attribute)
          << "item " << e.item << " column " << column;
    }
  }

  // Drawing an item leaves the cursor at the start of its row; the highlight has no hot letter.
  DrawMenuItem(menu, 2);
  EXPECT_EQ(platform::CursorColumn(), 1);
  EXPECT_EQ(platform::CursorRow(), 2);
  DrawMenuItemHighlighted(menu, 1);
  // The lower-case "t" is back: the capital belongs to the normal drawing only and was never
  // stored in the item.
  EXPECT_EQ(ItemField(menu, 1), "  String Var");
  for (int column = 1; column <= menu.ItemWidth; ++column) {
    EXPECT_EQ(virt::AttrAt(menu.X + column, menu.Y + 1), high) << column;
  }
  EXPECT_EQ(platform::CursorColumn(), 1);
  EXPECT_EQ(platform::CursorRow(), 1);
}

// The text of 14 is longer than the field of 10, so it gets no blanks in front and is not cut. Its
// "c" is the tenth character and stands in column 10. The direct draw is needed because the
// opening shows the only item highlighted, without a hot letter.
TEST_F(PullDownMenuTest, LongerItemIsWrittenWholeWithItsHotLetterInPlace) {
  PullDownMenu menu = MakeMenu({"Fourteen chars"}, "C");
  menu.ItemWidth = 10;
  OpenPullDown(menu);
  DrawMenuItem(menu, 1);
  EXPECT_EQ(virt::RowBytes(menu.Y + 1).substr(menu.X, 14), "Fourteen Chars");
  EXPECT_EQ(virt::AttrAt(menu.X + 10, menu.Y + 1), Attribute(ChosenHotKeyColor, menu.ItemBack));
}

// Numbers beyond the record are brought to the nearest valid one: Count 40 acts as 11 and Current
// 200 becomes 11. Down from there wraps to 1. The two direct draws have no expected picture; they
// must only stay within the record.
TEST_F(PullDownMenuTest, CountAndNumbersOutsideTheRecordStayInsideIt) {
  PullDownMenu menu = NineItems();
  menu.Count = 40;
  menu.Current = 200;
  OpenPullDown(menu);
  EXPECT_EQ(menu.Current, 11);
  EXPECT_EQ(platform::GetOutputWindow().y2, menu.Y + 11);
  DrawMenuItem(menu, 0);
  DrawMenuItemHighlighted(menu, 99);
  PushKeys({"Down", "Enter"});
  EXPECT_EQ(RunPullDown(menu), 1);
  ClosePullDown(menu);

  PullDownMenu empty = NineItems();
  // A menu without items acts as if it had one, so Up stays on item 1 and Enter returns it.
  empty.Count = 0;
  empty.Current = 0;
  OpenPullDown(empty);
  PushKeys({"Up", "Enter"});
  EXPECT_EQ(RunPullDown(empty), 1);
  ClosePullDown(empty);
}

// A pull-down that would leave the screen is moved onto it just far enough; one too wide for
// it keeps its left edge and is clipped at the screen's edge, its items cut there. Items,
// highlight and hot keys follow the frame, and the close restores exactly what was under it.
struct PullDownPlacement {
  std::string_view name;
  std::uint8_t x, y, width, item_width;
  Corners frame;
};

void PrintTo(const PullDownPlacement& c, std::ostream* out) { *out << c.name; }

class PullDownPlacementTest : public PullDownMenuTest,
                              public ::testing::WithParamInterface<PullDownPlacement> {};

// Item i as it stands on the screen: right-aligned in the field after the left frame line,
// cut at the screen's edge.
std::string ShownItem(const PullDownMenu& menu, const Corners& frame, int item) {
  // The subtraction is unsigned, so ItemWidth must not be less than the item's length.
  std::string field(menu.ItemWidth - menu.Items[item - 1].size(), ' ');
  field += menu.Items[item - 1].view();
  // From the column after the left line to the screen's edge there are 80 - x1 cells. With x1 = 5
  // that is 75, one less than the field of 76; with x1 = 63 it is 17, and the field of 12 stays
  // whole.
  return field.substr(0, static_cast<std::size_t>(platform::ScreenColumns - frame.x1));
}

TEST_P(PullDownPlacementTest, StandsOnTheScreenItemsFollowAndCloseRestoresEveryCell) {
  const PullDownPlacement& c = GetParam();
  const ScreenState before = ScreenState::Take();
  PullDownMenu menu = NineItems();
  menu.X = c.x;
  menu.Y = c.y;
  menu.Width = c.width;
  menu.ItemWidth = c.item_width;
  menu.Current = 3;
  // Eleven rows: the nine items and the two frame lines. The full width is allowed for even where
  // the screen will clip the frame.
  menu.Buffer = toolkit::NewScreenBuffer(2 * (c.width + 2) * 11);
  OpenPullDown(menu);

  ExpectFrameAt(c.frame, Attribute(menu.FrameFore, menu.FrameBack));
  ExpectUnchangedOutside(before, c.frame);
  const platform::OutputWindow items = platform::GetOutputWindow();
  EXPECT_EQ(items.x1, c.frame.x1 + 1);
  EXPECT_EQ(items.y1, c.frame.y1 + 1);
  EXPECT_EQ(items.x2, c.frame.ShownRight());
  EXPECT_EQ(items.y2, c.frame.y2 - 1);
  // Reads from the expected frame and not from menu.X and menu.Y, which still hold the place asked
  // for.
  const auto shown_field = [&](int item) {
    const std::string expected = ShownItem(menu, c.frame, item);
    return virt::RowBytes(c.frame.y1 + item).substr(c.frame.x1, expected.size());
  };
  for (int item = 1; item <= 9; ++item) {
    EXPECT_EQ(shown_field(item), ShownItem(menu, c.frame, item)) << "item " << item;
  }
  const std::uint8_t high = Attribute(menu.HighFore, menu.HighBack);
  EXPECT_EQ(virt::AttrAt(c.frame.x1 + 1, c.frame.y1 + 3), high);

  // Down, then the hot key of item 9, on the bottom row.
  PushKeys({"Down", "i"});
  EXPECT_EQ(RunPullDown(menu), 9);
  // Down had highlighted item 4 before the hot key moved on to 9, so item 4 must be back in normal
  // form. Both redraws have to follow the moved frame.
  EXPECT_NE(virt::AttrAt(c.frame.x1 + 1, c.frame.y1 + 4), high);
  EXPECT_EQ(virt::AttrAt(c.frame.x1 + 1, c.frame.y1 + 9), high);
  EXPECT_EQ(shown_field(9), ShownItem(menu, c.frame, 9));
  ExpectFrameAt(c.frame, Attribute(menu.FrameFore, menu.FrameBack));
  ExpectUnchangedOutside(before, c.frame);
  // Since the record is not changed, the close has to arrive at the moved place again by itself;
  // restoring at X and Y would put the cells back in the wrong spot.
  EXPECT_EQ(menu.X, c.x);  // the record keeps the place asked for
  EXPECT_EQ(menu.Y, c.y);

  ClosePullDown(menu);
  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_EQ(after.window.x1, before.window.x1);
  EXPECT_EQ(after.window.y1, before.window.y1);
  EXPECT_EQ(after.window.x2, before.window.x2);
  EXPECT_EQ(after.window.y2, before.window.y2);
}

// The right line is at X + Width + 1 and the bottom one at Y + 10. Asked for at 70, the frame
// would end at column 87, so it moves 7 to the left, to 63; row 20 would end at 30 and moves up to
// 15. The directions are independent: a menu too wide for the screen keeps its column but still
// moves up.
INSTANTIATE_TEST_SUITE_P(
    Geometries, PullDownPlacementTest,
    ::testing::Values(
        PullDownPlacement{"fits", 10, 4, 16, 12, {10, 4, 27, 14}},
        PullDownPlacement{"past the right edge", 70, 4, 16, 12, {63, 4, 80, 14}},
        PullDownPlacement{"past the bottom edge", 10, 20, 16, 12, {10, 15, 27, 25}},
        PullDownPlacement{"past both", 70, 20, 16, 12, {63, 15, 80, 25}},
        PullDownPlacement{"exactly to the last cell", 63, 15, 16, 12, {63, 15, 80, 25}},
        PullDownPlacement{"corner at 0", 0, 0, 16, 12, {1, 1, 18, 11}},
        // Items end at column 81: the screen shows all but their last letter.
        PullDownPlacement{"too wide", 5, 4, 90, 76, {5, 4, 96, 14}},
        PullDownPlacement{"too wide, past the bottom", 5, 20, 90, 76, {5, 15, 96, 25}},
        PullDownPlacement{"exactly as wide as the screen", 1, 4, 78, 78, {1, 4, 80, 14}}),
    CaseName<PullDownPlacement>);

// Titles are cut to the top line: at most Width + 1 characters, from the top-left corner.
class PullDownTitleTest : public PullDownMenuTest,
                          public ::testing::WithParamInterface<TitleShown> {};

// The expected top line is built as a plain frame line with the shown part of the title laid over
// it. The close is checked too, since a title written past the frame would land on cells that were
// never saved.
TEST_P(PullDownTitleTest, IsCutToTheTopLineAndLeavesNoTraceAfterTheClose) {
  const TitleShown& c = GetParam();
  const ScreenState before = ScreenState::Take();
  PullDownMenu menu = MakeMenu({"One", "Two"}, "OT");  // columns 10..27, rows 4..7
  menu.Title = c.title;
  OpenPullDown(menu);
  std::string top = "\xDA" + std::string(16, '\xC4') + "\xBF";
  top.replace(static_cast<std::size_t>(c.offset), c.shown.size(), c.shown);
  EXPECT_EQ(virt::RowBytes(menu.Y).substr(menu.X - 1, 18), top);
  ExpectUnchangedOutside(before, Corners{10, 4, 27, 7});
  ClosePullDown(menu);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

// The line has 18 cells and the title may cover 17. Sixteen characters fit between the corners,
// seventeen overwrite the left corner, and anything longer is cut so that the right corner stays.
INSTANTIATE_TEST_SUITE_P(
    Titles, PullDownTitleTest,
    ::testing::Values(TitleShown{"Menu", "Menu", 7},
                      TitleShown{"Sixteen columns!", "Sixteen columns!", 1},
                      TitleShown{"Seventeen columns", "Seventeen columns", 0},
                      TitleShown{"Eighteen columns!!", "Eighteen columns!", 0},
                      TitleShown{"A title of sixty characters, much wider than a menu can be!!",
                                 "A title of sixty ", 0}));

}  // namespace
}  // namespace velkarn::toolkit_test
