/*
 * Checks the toolkit's menus against a virtual screen, key queue and tone log: a typical test
 * opens a menu, feeds it a key script, then reads back cells, attributes, beeps and the resulting
 * Current. The fixture gives the screen and the output window a known state first, so that closing
 * a menu can be shown to restore both. One table of cases drives the layout checks and another the
 * key checks, while single tests cover drawing, redrawing, cut items, buffer reuse and
 * suppression. Key scripts are pushed before the menu runs, and RunMenu leaves the menu open, so
 * its rows can still be inspected afterwards.
 */
#include "toolkit/menus/menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/memory_pool.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::Menu;
using toolkit::MenuItem;
using toolkit::MenuLayout;
using toolkit::MenuResult;

constexpr std::uint8_t ChosenHotKeyColor = 12;

// A menu at (x, y) in colours that differ from one another and from the hot-letter colour.
Menu MenuOf(std::vector<MenuItem> items, std::string title = {}, std::uint8_t x = 10,
            std::uint8_t y = 4) {
  // MakeMenu fills in colours of its own, so the fixed ones have to be assigned after it. The
  // tests tell cell states apart by attribute alone: 7 on 3 is a plain item, 8 on 3 a disabled
  // one, 12 on 3 a hot letter and 15 on 2 the highlight.
  Menu menu = toolkit::MakeMenu(x, y, std::move(items), std::move(title));
  menu.FrameFore = 14;
  menu.FrameBack = 1;
  menu.ItemFore = 7;
  menu.ItemBack = 3;
  menu.MaskedFore = 8;
  menu.HighFore = 15;
  menu.HighBack = 2;
  return menu;
}

// Interior row `row` of an open menu, as text.
std::string RowOf(const Menu& menu, int row) {
  // Columns count from 1 and string positions from 0, so position Left is column Left + 1, the
  // first one inside the frame. The result is Layout.Width bytes long and holds neither frame
  // column. The menu must be open, as closing it resets Layout.
  return virt::RowBytes(menu.Layout.Top + row).substr(menu.Layout.Left, menu.Layout.Width);
}

// The items whose row starts in the highlight colours.
std::vector<std::size_t> HighlightedItems(const Menu& menu) {
  std::vector<std::size_t> items;
  for (int row = 1; row <= menu.Layout.Rows; ++row) {
    // The first interior column is a blank in front of the text, so a hot letter cannot change its
    // colour and one cell is enough to judge the row.
    if (virt::AttrAt(menu.Layout.Left + 1, menu.Layout.Top + row) ==
        Attribute(menu.HighFore, menu.HighBack)) {
      // Rows count from 1 below the frame's top line, items from 0, as Current does.
      items.push_back(static_cast<std::size_t>(row - 1));
    }
  }
  return items;
}

bool SameWindow(const platform::OutputWindow& a, const platform::OutputWindow& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Texts count from 1 and indexes from 0: "Item 15" stands at index 14. With two-digit numbers the
// longest text has 7 characters, which gives a menu 9 columns wide.
std::vector<MenuItem> Numbered(int count) {
  std::vector<MenuItem> items;
  for (int i = 1; i <= count; ++i) items.push_back({"Item " + std::to_string(i)});
  return items;
}

class MenuTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Set after the base class's SetUp, so that nothing done there can replace it.
    toolkit::HotKeyColor = ChosenHotKeyColor;
    // Differing cells make a restore that is shifted or incomplete show up in a comparison, which
    // a uniform screen would hide.
    PaintDistinctScreen();
    platform::CurrentColor = 0x07;
    // A window smaller than the screen, so a menu that put back a full-screen window on closing
    // would fail the window comparison.
    platform::SetOutputWindow(3, 2, 60, 22);
    platform::MoveCursor(7, 5);
  }
};

struct GeometryCase {
  std::string_view name;
  std::vector<MenuItem> items;
  std::string title;
  // The position asked for. The layout's first two values differ from it where the menu had to
  // move to fit.
  std::uint8_t x, y;
  // Expected Left, Top, Width and Rows. Width and Rows count the interior only; the frame adds one
  // column or row on each side.
  MenuLayout layout;
  int row;               // an interior row
  std::string row_text;  // its whole width
};
// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const GeometryCase& c) { return out << c.name; }

// These strings must stay above GeometryCases, which copies them while it is being initialised;
// within one source file such initialisation runs in order of definition.
const std::string Sixty = "Long " + std::string(55, 'x');
const std::string Hundred = std::string(50, 'a') + std::string(50, 'b');
const std::string Seventy(70, 'T');

const GeometryCase GeometryCases[] = {
    {"ShortItemsRightAlignedWithABlankEitherSide",
     {{"&New"}, {"&Open..."}, {"&Save"}, {"Save &As..."}},
     "",
     2,
     2,
     {2, 2, 12, 4},
     1,
     "        New "},
    {"LongestItemSetsTheWidth",
     {{"&New"}, {"&Open..."}, {"&Save"}, {"Save &As..."}},
     "",
     2,
     2,
     {2, 2, 12, 4},
     4,
     " Save As... "},
    {"SixtyCharacterItem", {{"Short"}, {Sixty}}, "", 2, 3, {2, 3, 62, 2}, 2, " " + Sixty + " "},
    {"LongTitleWidensTheMenuAndMovesItOntoTheScreen",
     {{"&Yes"}, {"&No"}},
     Seventy,
     10,
     2,
     {7, 2, 72, 2},
     1,
     std::string(68, ' ') + "Yes "},
    {"ItemWiderThanTheScreenIsCut",
     {{Hundred}},
     "",
     5,
     2,
     {1, 2, 78, 1},
     1,
     " " + Hundred.substr(0, 75) + "\xAF "},
    {"FifteenItems", Numbered(15), "", 2, 2, {2, 2, 9, 15}, 15, " Item 15 "},
    {"MoreItemsThanTheScreenHoldsShowTwentyThree",
     Numbered(30),
     "",
     2,
     2,
     {2, 1, 9, 23},
     23,
     " Item 23 "},
    {"NoItemsShowOneBlankRow", {}, "", 4, 4, {4, 4, 2, 1}, 1, "  "},
    {"NearTheBottomRightCornerMovesOntoTheScreen",
     {{"One"}, {"Two"}, {"Three"}, {"Four"}},
     "",
     75,
     24,
     {72, 20, 7, 4},
     3,
     " Three "},
};

class MenuGeometryTest : public MenuTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(MenuGeometryTest, FrameAndRowsStandWhereTheItemsPutThemAndCloseLeavesNoTrace) {
  const GeometryCase& c = GetParam();
  // Taken before the menu opens, as the reference for what closing has to bring back.
  const ScreenState before = ScreenState::Take();
  Menu menu = MenuOf(c.items, c.title, c.x, c.y);
  toolkit::OpenMenu(menu);

  EXPECT_EQ(menu.Layout, c.layout);
  const int x2 = c.layout.Left + c.layout.Width + 1;
  const int y2 = c.layout.Top + c.layout.Rows + 1;
  // Opposite corners of a single-line frame in the PC character set. Together they fix both the
  // position and the size of the box.
  EXPECT_EQ(virt::CharAt(c.layout.Left, c.layout.Top), 0xDA);
  EXPECT_EQ(virt::CharAt(x2, y2), 0xD9);
  EXPECT_EQ(RowOf(menu, c.row), c.row_text);
  if (!c.title.empty()) {
    // The line characters on both sides show that the title stands in the top border uncut.
    EXPECT_NE(virt::RowBytes(c.layout.Top).find("\xC4" + c.title + "\xC4"), std::string::npos);
  }
  // The output window is the item window: the interior and the right frame column.
  const platform::OutputWindow window = platform::GetOutputWindow();
  EXPECT_EQ(window.x1, c.layout.Left + 1);
  EXPECT_EQ(window.x2, x2);
  EXPECT_EQ(window.y1, c.layout.Top + 1);
  EXPECT_EQ(window.y2, y2 - 1);

  toolkit::CloseMenu(menu);
  // Closing also resets Layout, which is why the checks above compute from the case's expected
  // layout or run before this point.
  EXPECT_EQ(menu.Layout, MenuLayout{});
  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_TRUE(SameWindow(after.window, before.window));
  EXPECT_TRUE(virt::Tones().empty());
}

INSTANTIATE_TEST_SUITE_P(Items, MenuGeometryTest, ::testing::ValuesIn(GeometryCases),
                         CaseName<GeometryCase>);

TEST_F(MenuTest, LooksAsAPullDownWithTheSameItemsDrawnAsDemoshellWritesThem) {
  // A pull-down's items carry their trailing blank in the text; the menu adds it itself.
  toolkit::PullDownMenu pull_down;
  const std::string_view texts[] = {"New ", "&Open... ", "Save ", "Save &As... "};
  for (std::size_t i = 0; i < std::size(texts); ++i) pull_down.Items[i] = texts[i];
  // The two types describe the same items differently: the pull-down counts items from 1 and keeps
  // hot keys and enabled flags in parallel strings, where the menu has marks and flags in each
  // item. Current 2 here and Current 1 below are both "Open...", and the "-" in Mask matches the
  // false given for "Save".
  pull_down.Count = 4;
  pull_down.HotKeys = "NOSA";
  pull_down.Mask = "**-*";
  pull_down.Current = 2;
  pull_down.X = 10;
  pull_down.Y = 4;
  pull_down.Width = 12;
  pull_down.ItemWidth = 12;
  pull_down.Title = "File";
  Menu menu = MenuOf({{"New"}, {"&Open..."}, {"Save", false}, {"Save &As..."}}, "File");
  menu.Current = 1;
  pull_down.FrameFore = menu.FrameFore;
  pull_down.FrameBack = menu.FrameBack;
  pull_down.ItemFore = menu.ItemFore;
  pull_down.ItemBack = menu.ItemBack;
  pull_down.MaskedFore = menu.MaskedFore;
  pull_down.HighFore = menu.HighFore;
  pull_down.HighBack = menu.HighBack;
  pull_down.WindowBack = menu.ItemBack;

  toolkit::OpenPullDown(pull_down);
  const ScreenState by_pull_down = ScreenState::Take();
  // Closed before the menu opens, so both are drawn at the same place over the same background and
  // the whole screens can be compared.
  toolkit::ClosePullDown(pull_down);
  toolkit::OpenMenu(menu);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), by_pull_down));
}

// What one key script must lead to. The defaults of the last two fields stand for a run without
// beeps that leaves no command pending.
struct KeyCase {
  std::string_view name;
  std::string_view keys;  // a key script
  MenuResult result;
  std::size_t current;
  std::size_t beeps = 0;
  toolkit::KeyCommand pending = toolkit::cmdNone;
};
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

// Item 2 is disabled; item 4 has no mark, so its first letter is its hot letter.
std::vector<MenuItem> FileItems() {
  // The hot letters are N, O, S, A, P and X. "Save As..." is marked at A because S belongs to
  // "Save", which keeps its letter for the beep case although it is disabled.
  return {{"&New"}, {"&Open..."}, {"&Save", false}, {"Save &As..."}, {"Print"}, {"E&xit"}};
}

// Each script ends with a key that ends the run. A key that only beeps leaves the menu waiting, so
// those cases add Esc. In DownSkipsADisabledItem the highlight goes from 0 to 1, then past the
// disabled 2 to 3.
const KeyCase KeyCases[] = {
    {"EnterChoosesTheHighlightedItem", "\r", MenuResult::Chosen, 0},
    {"DownSkipsADisabledItem", "{Down}{Down}\r", MenuResult::Chosen, 3},
    {"UpWrapsToTheLastItem", "{Up}\r", MenuResult::Chosen, 5},
    {"DownWrapsToTheFirstItem", "{End}{Down}\r", MenuResult::Chosen, 0},
    {"EndAndUp", "{End}{Up}\r", MenuResult::Chosen, 4},
    {"HomeGoesToTheFirstItem", "{Down}{Down}{Home}\r", MenuResult::Chosen, 0},
    {"MarkedLetterInLowerCase", "a", MenuResult::Chosen, 3},
    {"MarkedLetterInUpperCase", "A", MenuResult::Chosen, 3},
    {"FirstLetterOfAnItemWithoutAMark", "p", MenuResult::Chosen, 4},
    {"MarkedLetterInsideTheText", "x", MenuResult::Chosen, 5},
    {"HotKeyOfADisabledItemBeeps", "s\x1b", MenuResult::Cancelled, 0, 1},
    {"KeyOfNoItemBeeps", "z\x1b", MenuResult::Cancelled, 0, 1},
    {"ExtendedKeyWithoutACommandHereBeeps", "{PgDn}\x1b", MenuResult::Cancelled, 0, 1},
    {"EscCancelsAndKeepsTheHighlight", "{Down}\x1b", MenuResult::Cancelled, 1},
    {"F10GoesBackToMain", "{F10}", MenuResult::BackToMain, 0},
    {"LeftLeavesTowardsTheBar", "{Down}{Left}", MenuResult::LeftRight, 1, 0, toolkit::cmdLeft},
    {"RightLeavesTowardsTheBar", "{Right}", MenuResult::LeftRight, 0, 0, toolkit::cmdRight},
};

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, KeysMoveChooseAndLeave) {
  const KeyCase& c = GetParam();
  Menu menu = MenuOf(FileItems());
  menu.LeftRightAllowed = true;
  toolkit::OpenMenu(menu);
  // A leftover command planted on purpose: the run has to replace it, with cmdNone unless Left or
  // Right ended it.
  toolkit::PendingCommand = toolkit::cmdEnter;
  PushKeyScript(c.keys);
  EXPECT_EQ(toolkit::RunMenu(menu), c.result);
  EXPECT_EQ(menu.Current, c.current);
  // The braces make a vector with one element, the expected index, so a second highlighted row
  // would fail too.
  EXPECT_EQ(HighlightedItems(menu), std::vector<std::size_t>{c.current});
  EXPECT_EQ(virt::Tones(), BadBeeps(c.beeps));
  EXPECT_EQ(toolkit::PendingCommand, c.pending);
  EXPECT_EQ(toolkit::BackToMain, c.result == MenuResult::BackToMain);
  // The script must be used up; keys left over would mean that the run ended too early.
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest, ::testing::ValuesIn(KeyCases), CaseName<KeyCase>);

TEST_F(MenuTest, LeftAndRightAreIgnoredWhereNotAllowed) {
  Menu menu = MenuOf(FileItems());
  toolkit::OpenMenu(menu);
  PushKeyScript("{Left}{Right}{Down}\r");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Chosen);
  // One Down from item 0 gives 1, so Left and Right neither moved the highlight nor ended the run,
  // and they caused no beep.
  EXPECT_EQ(menu.Current, 1u);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(MenuTest, DrawsHotLettersDisabledItemsAndTheHighlight) {
  Menu menu = MenuOf(FileItems());
  toolkit::OpenMenu(menu);
  // Counted from Left, the row's leading blank is column 1, "Save As..." fills columns 2 to 11 and
  // its A is column 7. "Print" ends at column 11 as well, so its P also falls on column 7.
  const int left = menu.Layout.Left;
  const int top = menu.Layout.Top;
  // Item 3, "Save As...", right-aligned in 11 of 12 columns: its marked A, not the first one.
  EXPECT_EQ(RowOf(menu, 4), " Save As... ");
  EXPECT_EQ(virt::AttrAt(left + 2, top + 4), Attribute(menu.ItemFore, menu.ItemBack));
  EXPECT_EQ(virt::AttrAt(left + 7, top + 4), Attribute(ChosenHotKeyColor, menu.ItemBack));
  // "Print" has no mark: its first letter, as written.
  EXPECT_EQ(virt::CharAt(left + 7, top + 5), 'P');
  EXPECT_EQ(virt::AttrAt(left + 7, top + 5), Attribute(ChosenHotKeyColor, menu.ItemBack));
  // The disabled item, masked and without a hot letter, across the whole row.
  for (int x = left + 1; x <= left + menu.Layout.Width; ++x) {
    EXPECT_EQ(virt::AttrAt(x, top + 3), Attribute(menu.MaskedFore, menu.ItemBack)) << x;
  }
  // The highlight covers the whole row, blanks included.
  for (int x = left + 1; x <= left + menu.Layout.Width; ++x) {
    EXPECT_EQ(virt::AttrAt(x, top + 1), Attribute(menu.HighFore, menu.HighBack)) << x;
  }
}

TEST_F(MenuTest, ItemStartingWithAStarIsChosenByTheStarAloneNotByExtendedKeys) {
  // The key decoder gives "*" for every extended key.
  Menu menu = MenuOf({{"&Open"}, {"* Starred"}});
  toolkit::OpenMenu(menu);
  PushKeyScript("{PgDn}{Ins}{F5}\x1b");
  // Each of the three extended keys beeps instead of choosing the starred item; Esc then ends the
  // run.
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Cancelled);
  EXPECT_EQ(virt::Tones(), BadBeeps(3));
  PushKeyScript("*");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Chosen);
  EXPECT_EQ(menu.Current, 1u);
}

TEST_F(MenuTest, CurrentOnADisabledItemMovesToTheFirstEnabledOne) {
  Menu menu = MenuOf({{"One", false}, {"Two"}, {"Three", false}, {"Four"}});
  menu.Current = 2;
  toolkit::OpenMenu(menu);
  // The highlight goes to the first enabled item of the whole menu, index 1, and not on to the
  // next one after index 2, which would be 3.
  EXPECT_EQ(menu.Current, 1u);
  EXPECT_EQ(HighlightedItems(menu), std::vector<std::size_t>{1});
  // Past the last item: the last one, here enabled.
  menu.Current = 9;
  PushKeyScript("\r");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Chosen);
  EXPECT_EQ(menu.Current, 3u);
}

TEST_F(MenuTest, MenuWithoutAnEnabledItemChoosesNothing) {
  // The second list is empty. Such a menu still shows one blank row, so the highlight check below
  // has a row to look at.
  for (std::vector<MenuItem> items :
       {std::vector<MenuItem>{{"One", false}, {"Two", false}}, std::vector<MenuItem>{}}) {
    StartUp(3);
    Menu menu = MenuOf(items);
    toolkit::OpenMenu(menu);
    EXPECT_TRUE(HighlightedItems(menu).empty());
    PushKeyScript("\r{Down}{End}o\x1b");
    EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Cancelled);
    // With no items at all Current is still 0, so it is not a valid index into Items there.
    EXPECT_EQ(menu.Current, 0u);
    // The count is exact in both passes, so beeps of the first must not carry over into the
    // second. Down stays silent when it finds nothing to move to.
    EXPECT_EQ(virt::Tones(), BadBeeps(3)) << "Enter, End and the hot key";
    toolkit::CloseMenu(menu);
  }
}

TEST_F(MenuTest, FifteenItemsAreAllReachedByKeys) {
  Menu menu = MenuOf(Numbered(15), "", 2, 2);
  toolkit::OpenMenu(menu);
  std::string keys;
  for (int i = 0; i < 14; ++i) keys += "{Down}";
  PushKeyScript(keys + "\r");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Chosen);
  EXPECT_EQ(menu.Current, 14u);
  PushKeyScript("{Down}\r");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Chosen);
  // Current was kept at 14 between the two runs, so a single Down wraps to the first item.
  EXPECT_EQ(menu.Current, 0u);
}

TEST_F(MenuTest, ItemsPastTheScreensRowsAreNeitherShownNorReached) {
  Menu menu = MenuOf(Numbered(30), "", 2, 2);
  // Index 25 lies past the 23 rows shown, and no other item has Z as its hot letter, so a beep for
  // it can only mean that hidden items are left out of the search.
  menu.Items[25].Text = "&Zulu";
  toolkit::OpenMenu(menu);
  PushKeyScript("{End}\r");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Chosen);
  EXPECT_EQ(menu.Current, 22u);
  PushKeyScript("z\x1b");
  EXPECT_EQ(toolkit::RunMenu(menu), MenuResult::Cancelled);
  EXPECT_EQ(virt::Tones(), BadBeeps(1));
}

TEST_F(MenuTest, DrawMenuShowsTheProgramsChangesInTheOpenedFrame) {
  Menu menu = MenuOf({{"&Alpha"}, {"&Bravo"}, {"&Charlie"}}, "Names");
  toolkit::OpenMenu(menu);
  // "Charlie" gives 7 columns of text and 9 in all, with three rows. DrawMenu must keep to this
  // size however the items change; only opening the menu again would measure them anew.
  const MenuLayout opened = menu.Layout;
  menu.Items[0].Text = "A much longer alpha";
  menu.Items[1].Enabled = false;
  menu.Items.pop_back();
  menu.Current = 1;
  toolkit::DrawMenu(menu);

  EXPECT_EQ(menu.Layout, opened);
  // Six characters and the cut sign fill the 7 text columns. A hex escape takes in every hex digit
  // that follows it, so the character after \xAF must not be one; the blank here ends it.
  EXPECT_EQ(RowOf(menu, 1), " A much\xAF ");
  EXPECT_EQ(RowOf(menu, 2), "   Bravo ");
  // The row of the removed item has to be blanked, or "Charlie" would stay visible.
  EXPECT_EQ(RowOf(menu, 3), std::string(9, ' '));
  EXPECT_EQ(menu.Current, 0u) << "Bravo is disabled now";
  EXPECT_EQ(HighlightedItems(menu), std::vector<std::size_t>{0});
  // "Bravo" is right-aligned in 9 columns with one blank after it, so its B is column 4 of the
  // interior.
  EXPECT_EQ(virt::AttrAt(opened.Left + 4, opened.Top + 2),
            Attribute(menu.MaskedFore, menu.ItemBack));
  EXPECT_NE(virt::RowBytes(opened.Top).find("Names"), std::string::npos);
  // The right frame column beside the second row, still a vertical line after the redraw.
  EXPECT_EQ(virt::CharAt(opened.Left + opened.Width + 1, opened.Top + 2), 0xB3);
}

// An item cut to its row ends in the cut sign; its marked letter, where the sign took its
// place, is not drawn over the sign, though its key still chooses the item.
TEST_F(MenuTest, AnItemCutToItsRowEndsInTheSignAndNoHotLetterCoversIt) {
  Menu menu = MenuOf({{"&Alpha"}, {"&Bravo"}, {"&Charlie"}}, "Names");
  toolkit::OpenMenu(menu);
  const MenuLayout opened = menu.Layout;  // seven columns of text
  // The mark takes no column, so x would be the seventh character, just where the cut sign goes.
  // The same holds for the e in the next item.
  menu.Items[1].Text = "Bravo &x and more";
  menu.Items[2].Text = "Charli&e and more";
  toolkit::DrawMenu(menu);
  EXPECT_EQ(RowOf(menu, 2), " Bravo \xAF ");
  EXPECT_EQ(RowOf(menu, 3), " Charli\xAF ");
  for (const int row : {2, 3}) {
    for (int x = opened.Left + 1; x <= opened.Left + opened.Width; ++x) {
      // Current is still 0, so neither row is highlighted, and any other attribute here would be a
      // hot letter drawn over the sign.
      EXPECT_EQ(virt::AttrAt(x, opened.Top + row), Attribute(menu.ItemFore, menu.ItemBack))
          << x << "," << row;
    }
  }
  PushKeyScript("e");
  EXPECT_EQ(toolkit::RunMenu(menu), toolkit::MenuResult::Chosen);
  EXPECT_EQ(menu.Current, 2u);
}

TEST_F(MenuTest, ChooseFromMenuOpensRunsAndClosesKeepingCurrentForTheNextTime) {
  const ScreenState before = ScreenState::Take();
  Menu menu = MenuOf(FileItems());
  PushKeyScript("{Down}\r");
  EXPECT_EQ(toolkit::ChooseFromMenu(menu), MenuResult::Chosen);
  EXPECT_EQ(menu.Current, 1u);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
  PushKeyScript("\x1b");
  EXPECT_EQ(toolkit::ChooseFromMenu(menu), MenuResult::Cancelled);
  // Esc keeps the index that the first call chose, so the menu opens on it next time.
  EXPECT_EQ(menu.Current, 1u);
  const ScreenState after = ScreenState::Take();
  EXPECT_TRUE(SameCells(after.cells, before.cells));
  EXPECT_TRUE(SameWindow(after.window, before.window));
}

TEST_F(MenuTest, CellsUnderItAreItsOwnTakenFromNoPoolAndGrownOnlyWhenNeeded) {
  Menu menu = MenuOf({{"&Alpha"}, {"&Bravo"}});
  // Two bytes a cell, character and attribute, over the framed box: 5 letters and 2 blanks make 7
  // columns, so 2 * 9 * 4 = 72 bytes.
  const std::size_t bytes = 2 * (7 + 2) * (2 + 2);
  const std::size_t free = platform::PoolFreeBytes();
  const ScreenState before = ScreenState::Take();
  toolkit::OpenMenu(menu);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
  toolkit::CloseMenu(menu);
  // The buffer outlives the close, so its view can be compared with the one after the next
  // opening.
  const toolkit::ScreenBuffer kept = menu.Buffer.View();
  ASSERT_NE(kept.bytes, nullptr);
  EXPECT_GE(kept.size, bytes);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));

  // Opened again: the same memory.
  PushKeyScript("\x1b");
  toolkit::ChooseFromMenu(menu);
  EXPECT_EQ(menu.Buffer.View(), kept);

  // Grown past it: more memory, still none from the pool, and the screen comes back whole.
  menu.Items.push_back({"Charlie and more"});
  toolkit::OpenMenu(menu);
  toolkit::CloseMenu(menu);
  // The new item has 16 characters, so the interior is 18 columns by 3 rows and the box needs 2 *
  // 20 * 5 = 200 bytes, more than the 72 needed before.
  EXPECT_GE(menu.Buffer.View().size, 2u * (18 + 2) * (3 + 2));
  EXPECT_EQ(platform::PoolFreeBytes(), free);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before.cells));
}

TEST_F(MenuTest, SuppressedWindowsDrawNothingAndTakeNoBuffer) {
  const ScreenState before = ScreenState::Take();
  const std::size_t free = platform::PoolFreeBytes();
  Menu menu = MenuOf(FileItems());
  toolkit::SuppressWindows = true;
  toolkit::OpenMenu(menu);
  toolkit::DrawMenu(menu);
  toolkit::CloseMenu(menu);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  // No buffer was ever allocated, so CloseMenu has to cope with a menu that saved nothing.
  EXPECT_EQ(menu.Buffer.View().bytes, nullptr);
  EXPECT_EQ(platform::PoolFreeBytes(), free);
}

// Stands outside MenuTest and calls MakeMenu directly, since MenuOf would overwrite the colours
// being compared. Each pass starts afresh in its video mode before either object takes its
// colours.
TEST(MenuColoursTest, MakeMenuTakesThePullDownColoursOfTheScheme) {
  for (std::uint8_t video_mode : {3, 7}) {
    test_support::FreshStart(video_mode);
    toolkit::PullDownMenu pull_down;
    toolkit::ApplyColorScheme(pull_down);
    const Menu menu = toolkit::MakeMenu(3, 4, {{"&One"}}, "Title");
    EXPECT_EQ(menu.FrameFore, pull_down.FrameFore);
    EXPECT_EQ(menu.FrameBack, pull_down.FrameBack);
    EXPECT_EQ(menu.ItemFore, pull_down.ItemFore);
    EXPECT_EQ(menu.ItemBack, pull_down.ItemBack);
    EXPECT_EQ(menu.MaskedFore, pull_down.MaskedFore);
    EXPECT_EQ(menu.HighFore, pull_down.HighFore);
    EXPECT_EQ(menu.HighBack, pull_down.HighBack);
    EXPECT_EQ(menu.X, 3);
    EXPECT_EQ(menu.Y, 4);
    EXPECT_EQ(menu.Title, "Title");
    ASSERT_EQ(menu.Items.size(), 1u);
    EXPECT_TRUE(menu.Items[0].Enabled);
  }
}

}  // namespace
}  // namespace velkarn::toolkit_test
