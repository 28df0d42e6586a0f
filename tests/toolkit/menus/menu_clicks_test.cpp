// Clicks and the wheel in the menu bar, pull-down and data-entry menus and the confirmation box:
// each gives the command and the screen of the keys it stands for.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "click_outcome.h"
#include "platform/base/mouse.h"
#include "platform/core/console.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/data_entry.h"
#include "toolkit/menus/menu.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using platform::MouseAction;
using platform::MouseButton;
using toolkit::MenuBar;
using toolkit::PullDownMenu;

// The line is written from this text and StatusColumn searches the same text, so the clicked
// columns follow when a label moves. "<Esc>-Cancel" starts at column 39, "F1-Help" at 53 and
// "F10-Main Menu" at 62. A label that does not occur here must not be asked for, as find would
// then give npos.
constexpr std::string_view StatusText =
    "<Arrows>-Move  <Enter>-Select/Change  <Esc>-Cancel  F1-Help  F10-Main Menu";

// The screen column where `label` starts on the status line, 1-based.
int StatusColumn(std::string_view label) { return static_cast<int>(StatusText.find(label)) + 1; }

void DrawStatusLine() {
  // The cursor position counts within the output window, so the window is first opened to the full
  // screen to make ScreenRows the bottom line. It stays that way for the drawing that follows.
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::MoveCursor(1, platform::ScreenRows);
  platform::WriteText(StatusText);
}

// Execute at columns 1..7, File Select 14..24, Data Entry 27..36, Quit 40..43.
MenuBar DemoBar(std::string_view hot_keys = "EFDQ") {
  // The bar spaces its entries 13 columns apart, which gives the starts 1, 14, 27 and 40; the
  // clicks below rely on these columns. A shorter `hot_keys` leaves the last entries without a hot
  // key.
  MenuBar bar{};
  bar.Items[0] = "Execute";
  bar.Items[1] = "File Select";
  bar.Items[2] = "Data Entry";
  bar.Items[3] = "Quit";
  bar.Count = 4;
  bar.Current = 1;
  bar.HotKeys = hot_keys;
  return bar;
}

// A data-entry menu under the bar: frame columns 1..30, rows 2..8; item i on row 2 + i, its
// label right-aligned in columns 2..15 and its value in columns 17..28. Item 3 is masked.
struct EntryMenu {
  // menu.ValueList points into `values` of the same object, so an EntryMenu has to outlive the run
  // of its menu and should not be copied: the copy's menu would still point at the first object's
  // values.
  toolkit::EntryValueList values{};
  PullDownMenu menu = toolkit::NewPullDown(1, 2, {"Alpha", "Bravo", "Charlie", "Delta", "Echo"});

  EntryMenu() {
    for (int i = 0; i < 5; ++i) values[i].Text = std::string("value ") + static_cast<char>('1' + i);
    // One character stands for each item, and the blank in third place is what masks item 3.
    menu.Mask = "** **";
    menu.LeftRightAllowed = true;
    // The two frame columns come on top of the width, so 28 from column 1 gives a frame ending at
    // column 30.
    menu.Width = 28;
    menu.ItemWidth = 14;
    menu.ValueList = values.data();
  }
};

// Each Run method starts afresh, shows its menu or bar, lets `push` queue the input and returns
// everything the run left behind. A test calls it once with the mouse and once with keys, so both
// runs start alike and their outcomes can be compared as a whole.
class MenuClicksTest : public ToolkitTest {
 protected:
  // The bar and the status line over a painted screen, as a program shows them.
  void ShowBarAndStatusLine(const MenuBar& bar) {
    // The painted background goes first, since the status line and the bar have to lie on top of
    // it.
    PaintDistinctScreen();
    DrawStatusLine();
    toolkit::DrawMenuBar(1, bar);
  }

  // A fresh start, the bar and the menu shown, `push` queueing the input; the menu's run.
  RunOutcome RunMenu(const std::function<void()>& push, bool left_right_allowed = true) {
    StartUp(3);
    toolkit::DefineStandardWindows();
    const MenuBar bar = DemoBar();
    ShowBarAndStatusLine(bar);
    EntryMenu entry_menu;
    entry_menu.menu.LeftRightAllowed = left_right_allowed;
    toolkit::OpenPullDown(entry_menu.menu);
    toolkit::DrawEntryValues(entry_menu.menu);
    // `push` comes after all the drawing because some cases write over the bar in it, and that has
    // to hit a bar already on the screen. The menu is not closed before the screen is taken, so
    // its final highlight is part of the outcome.
    push();
    const int result = toolkit::RunPullDown(entry_menu.menu);
    return {result, ScreenState::Take(), virt::Tones(), toolkit::command_state, virt::KeysLeft()};
  }

  // A Menu under the bar: frame columns 1..11, rows 2..8; item i on row 3 + i in columns 2..10.
  // Item 2 is disabled. The result is MenuResult * 100 + Current.
  RunOutcome RunMenuRecord(const std::function<void()>& push) {
    // Packs two values into one result: Current counts from 0 here, so Delta chosen gives
    // MenuResult::Chosen * 100 + 3. This works as long as Current stays below 100.
    StartUp(3);
    toolkit::DefineStandardWindows();
    ShowBarAndStatusLine(DemoBar());
    toolkit::Menu menu =
        toolkit::MakeMenu(1, 2, {{"Alpha"}, {"Bravo"}, {"Charlie", false}, {"Delta"}, {"Echo"}});
    menu.LeftRightAllowed = true;
    toolkit::OpenMenu(menu);
    push();
    const toolkit::MenuResult result = toolkit::RunMenu(menu);
    return {static_cast<int>(result) * 100 + static_cast<int>(menu.Current), ScreenState::Take(),
            virt::Tones(), toolkit::command_state, virt::KeysLeft()};
  }

  // The returned entry number counts from 1. The bar is local to the call, so a run cannot pass a
  // changed Current on to the next one.
  RunOutcome RunBar(const std::function<void()>& push, std::string_view hot_keys = "EFDQ") {
    StartUp(3);
    MenuBar bar = DemoBar(hot_keys);
    ShowBarAndStatusLine(bar);
    push();
    const int result = toolkit::RunMenuBar(1, bar);
    return {result, ScreenState::Take(), virt::Tones(), toolkit::command_state, virt::KeysLeft()};
  }
};

// A case holds the mouse input, the keys queued after it, the complete key script of the
// comparison run and the expected result, then optionally the extra beeps and the pending bar
// entry. Where a click should do nothing, both scripts end with the same Esc. Row 6 is item 4, and
// from item 1 two Downs reach it, 1 to 2 to 4, because masked item 3 is passed over.
const ClickCase PullDownCases[] = {
    {"SelectableItemIsChosen", [] { virt::PushClick(10, 6); }, "", "{Down}{Down}\r", 4},
    {"ValueColumnCountsAsTheItem", [] { virt::PushClick(26, 4); }, "", "{Down}\r", 2},
    {"HighlightedItemIsChosen", [] { virt::PushClick(14, 3); }, "", "\r", 1},
    {"LastItemIsChosen", [] { virt::PushClick(10, 7); }, "", "{Up}\r", 5},
    {"LastItemsValueColumnCountsAsTheItem", [] { virt::PushClick(28, 7); }, "", "{Up}\r", 5},
    {"BottomFrameBelowTheLastItemDoesNothing", [] { virt::PushClick(10, 8); }, "\x1b", "\x1b", 0},
    {"MaskedItemBeepsOnce", [] { virt::PushClick(10, 5); }, "\x1b", "\x1b", 0, 1},
    {"LeftFrameDoesNothing", [] { virt::PushClick(1, 4); }, "\x1b", "\x1b", 0},
    {"RightFrameOnAnItemRowDoesNothing", [] { virt::PushClick(30, 4); }, "\x1b", "\x1b", 0},
    {"TitleLineDoesNothing", [] { virt::PushClick(12, 2); }, "\x1b", "\x1b", 0},
    {"OutsideIsEsc", [] { virt::PushClick(60, 15); }, "", "\x1b", 0},
    {"StatusLineOutsideItsKeyNamesIsEsc", [] { virt::PushClick(3, 25); }, "", "\x1b", 0},
    {"BarEntryLeavesAsRight", [] { virt::PushClick(30, 1); }, "", "{Right}", 0, 0, 3},
    {"BarBetweenEntriesDoesNothing", [] { virt::PushClick(10, 1); }, "\x1b", "\x1b", 0},
    {"ReleaseOnAnotherItemDoesNothing", [] { PushPressRelease(10, 4, 10, 6); }, "\x1b", "\x1b", 0},
    {"ReleaseBackOnThePressedItemIsAClick",
     [] {
       // Row 4 is item 2. The drag passes over item 4 on row 6, but the press and the release fall
       // on the same item, and that makes it a click.
       virt::PushMouse({MouseAction::Press, MouseButton::Left, 10, 4, 0});
       virt::PushMouse({MouseAction::Drag, MouseButton::Left, 10, 6, 0});
       virt::PushMouse({MouseAction::Release, MouseButton::Left, 10, 4, 0});
     },
     "", "{Down}\r", 2},
    {"RightButtonDoesNothing", [] { PushButtonClick(MouseButton::Right, 10, 4); }, "\x1b", "\x1b",
     0},
    {"WheelDownIsDown",
     [] {
       // The first turn is outside the menu and the second on the row of masked item 3, so the
       // pointer's place must not matter. The highlight goes from 1 to 2 to 4, as with two Downs.
       virt::PushWheel(60, 20, false);
       virt::PushWheel(5, 5, false);
     },
     "\r", "{Down}{Down}\r", 4},
    {"WheelUpIsUp", [] { virt::PushWheel(10, 4, true); }, "\r", "{Up}\r", 5},
    {"StatusLineEscIsEsc", [] { virt::PushClick(StatusColumn("<Esc>-Cancel") + 8, 25); }, "",
     "\x1b", 0},
    {"StatusLineF10IsF10", [] { virt::PushClick(StatusColumn("F10-Main Menu"), 25); }, "", "{F10}",
     0},
    {"StatusLineF1ShowsHelp", [] { virt::PushClick(StatusColumn("F1-Help") + 6, 25); }, "\x1b\x1b",
     "{F1}\x1b\x1b", 0},
};

class PullDownClickTest : public MenuClicksTest, public ::testing::WithParamInterface<ClickCase> {};

// The same menu is run twice, and result, screen, tones, command state and unread keys must agree.
// The expected result is checked on its own too, because two runs that are wrong in the same way
// would still agree with each other.
TEST_P(PullDownClickTest, ClickGivesTheCommandAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const RunOutcome by_mouse = RunMenu([&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  // Read before the second run, which works on the same global and could overwrite it.
  const std::uint8_t bar_entry = toolkit::PendingBarEntry;
  RunOutcome by_keys = RunMenu([&] { PushKeyScript(c.keys); });
  const std::vector<virt::Tone> beeps = BadBeeps(c.beeps);
  // A click on an item that cannot be chosen beeps, but the key script has no key for that, so the
  // beeps are added to its tones. They go in front because the click is handled before the keys in
  // `then`.
  by_keys.tones.insert(by_keys.tones.begin(), beeps.begin(), beeps.end());

  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
  EXPECT_EQ(bar_entry, c.bar_entry);
}

INSTANTIATE_TEST_SUITE_P(Clicks, PullDownClickTest, ::testing::ValuesIn(PullDownCases),
                         CaseName<ClickCase>);

// The hundreds match the packing in RunMenuRecord, so a case can write Chosen + 3 for item 3
// chosen, or Cancelled + 0 for a menu left with the highlight still on the first item.
constexpr int Chosen = static_cast<int>(toolkit::MenuResult::Chosen) * 100;
constexpr int Cancelled = static_cast<int>(toolkit::MenuResult::Cancelled) * 100;
constexpr int LeftRight = static_cast<int>(toolkit::MenuResult::LeftRight) * 100;
constexpr int BackToMain = static_cast<int>(toolkit::MenuResult::BackToMain) * 100;

// Item i is on row 3 + i and counts from 0, so a click on row 6 means item 3. Two Downs from item
// 0 go to 1 and then 3, past disabled item 2, and Up from item 0 wraps to 4.
const ClickCase MenuRecordCases[] = {
    {"EnabledItemIsChosen", [] { virt::PushClick(5, 6); }, "", "{Down}{Down}\r", Chosen + 3},
    {"HighlightedItemIsChosen", [] { virt::PushClick(2, 3); }, "", "\r", Chosen + 0},
    {"BlankAfterTheTextCountsAsTheItem", [] { virt::PushClick(10, 7); }, "", "{Up}\r", Chosen + 4},
    {"DisabledItemBeepsOnce", [] { virt::PushClick(5, 5); }, "\x1b", "\x1b", Cancelled + 0, 1},
    {"RightFrameOnAnItemRowDoesNothing", [] { virt::PushClick(11, 4); }, "\x1b", "\x1b",
     Cancelled + 0},
    {"BottomFrameDoesNothing", [] { virt::PushClick(5, 8); }, "\x1b", "\x1b", Cancelled + 0},
    {"TopFrameDoesNothing", [] { virt::PushClick(5, 2); }, "\x1b", "\x1b", Cancelled + 0},
    {"OutsideIsEsc", [] { virt::PushClick(60, 15); }, "", "\x1b", Cancelled + 0},
    {"BarEntryLeavesAsRight", [] { virt::PushClick(30, 1); }, "", "{Right}", LeftRight + 0, 0, 3},
    {"BarBetweenEntriesDoesNothing", [] { virt::PushClick(10, 1); }, "\x1b", "\x1b", Cancelled + 0},
    {"ReleaseOnAnotherItemDoesNothing", [] { PushPressRelease(5, 3, 5, 6); }, "\x1b", "\x1b",
     Cancelled + 0},
    {"WheelDownIsDown",
     [] {
       // The second turn is on row 5, the disabled item's row, and must neither beep nor stop
       // there: the highlight moves from 0 to 1 to 3.
       virt::PushWheel(60, 20, false);
       virt::PushWheel(5, 5, false);
     },
     "\r", "{Down}{Down}\r", Chosen + 3},
    {"WheelUpIsUp", [] { virt::PushWheel(5, 4, true); }, "\r", "{Up}\r", Chosen + 4},
    {"StatusLineF10IsF10", [] { virt::PushClick(StatusColumn("F10-Main Menu"), 25); }, "", "{F10}",
     BackToMain + 0},
};

class MenuRecordClickTest : public MenuClicksTest,
                            public ::testing::WithParamInterface<ClickCase> {};

// Because the result also carries Current, a run that ends in the right way but on the wrong item
// fails here.
TEST_P(MenuRecordClickTest, ClickGivesTheResultAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const RunOutcome by_mouse = RunMenuRecord([&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  const std::uint8_t bar_entry = toolkit::PendingBarEntry;
  RunOutcome by_keys = RunMenuRecord([&] { PushKeyScript(c.keys); });
  const std::vector<virt::Tone> beeps = BadBeeps(c.beeps);
  by_keys.tones.insert(by_keys.tones.begin(), beeps.begin(), beeps.end());

  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
  EXPECT_EQ(bar_entry, c.bar_entry);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MenuRecordClickTest, ::testing::ValuesIn(MenuRecordCases),
                         CaseName<ClickCase>);

TEST_F(MenuClicksTest, TheBarGoesOnFromAMenuLeftByRightOrByAClickOnAnEntry) {
  // As a program's main loop runs them: the bar, the menu of its choice, the bar again.
  MenuBar bar = DemoBar();
  ShowBarAndStatusLine(bar);
  // Entry 1 is already highlighted, so choosing it with Enter should leave these cells as they
  // are. They can therefore serve as the picture that ChooseFromMenu has to bring back after its
  // menu.
  const ScreenState before_menu = ScreenState::Take();
  toolkit::Menu menu = toolkit::MakeMenu(1, 2, {{"&Run"}, {"&Stop"}});
  menu.LeftRightAllowed = true;
  virt::PushText("\r");
  ASSERT_EQ(toolkit::RunMenuBar(1, bar), 1);
  // Right leaves the menu and stays pending, and the next RunMenuBar turns it into a step from
  // entry 1 to entry 2.
  PushKeyScript("{Right}");
  EXPECT_EQ(toolkit::ChooseFromMenu(menu), toolkit::MenuResult::LeftRight);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before_menu.cells));
  EXPECT_EQ(toolkit::RunMenuBar(1, bar), 2) << "no key read: the pending Right moved on";

  // Column 41 lies in Quit, at columns 40 to 43. The menu reports LeftRight as for an arrow, but
  // PendingBarEntry makes the bar go straight to 4 and not to entry 3, the right-hand neighbour of
  // entry 2.
  virt::PushClick(41, 1);
  EXPECT_EQ(toolkit::ChooseFromMenu(menu), toolkit::MenuResult::LeftRight);
  EXPECT_EQ(toolkit::PendingBarEntry, 4);
  EXPECT_EQ(toolkit::RunMenuBar(1, bar), 4) << "no key read: the clicked entry chose";
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_TRUE(virt::Tones().empty());
}

// The click hits Data Entry, but with LeftRightAllowed off it must not end the run. The Esc after
// it does that; if the click had already ended the run, the Esc would be left unread and the
// outcomes would differ.
TEST_F(MenuClicksTest, BarEntryDoesNothingInAMenuThatKeepsLeftAndRight) {
  const RunOutcome by_mouse = RunMenu(
      [] {
        virt::PushClick(30, 1);
        PushKeyScript("\x1b");
      },
      /*left_right_allowed=*/false);
  const RunOutcome by_keys = RunMenu([] { PushKeyScript("\x1b"); }, false);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
  EXPECT_EQ(toolkit::PendingBarEntry, 0);
}

TEST_F(MenuClicksTest, TheBarOpensTheEntryClickedFromAPullDown) {
  // As a program's main loop runs them: the bar, the pull-down of its choice, the bar again.
  MenuBar bar = DemoBar();
  ShowBarAndStatusLine(bar);
  const ScreenState before_menu = ScreenState::Take();
  EntryMenu entry_menu;
  virt::PushText("\r");
  ASSERT_EQ(toolkit::RunMenuBar(1, bar), 1);
  // Opening, running and closing are separate calls here, unlike ChooseFromMenu, and the cells are
  // compared only after ClosePullDown has taken the menu off.
  toolkit::OpenPullDown(entry_menu.menu);
  virt::PushClick(41, 1);
  EXPECT_EQ(toolkit::RunPullDown(entry_menu.menu), 0);
  toolkit::ClosePullDown(entry_menu.menu);
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, before_menu.cells));
  EXPECT_EQ(toolkit::RunMenuBar(1, bar), 4) << "no key read: the pending entry chose";
  const ScreenState clicked = ScreenState::Take();
  EXPECT_EQ(bar.Current, 4);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  // The bar must use up both pending values, or its next run would choose Quit again without any
  // input.
  EXPECT_EQ(toolkit::PendingBarEntry, 0);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_TRUE(virt::Tones().empty());

  // The bar shows what the hot key of that entry shows.
  StartUp(3);
  // A second bar from a fresh start reaches Quit by its hot key. Only the cells are compared with
  // the clicked bar's screen.
  MenuBar keyed_bar = DemoBar();
  ShowBarAndStatusLine(keyed_bar);
  virt::PushText("Q");
  toolkit::RunMenuBar(1, keyed_bar);
  EXPECT_TRUE(SameCells(clicked.cells, ScreenState::Take().cells));
}

// A click chooses as Enter after the arrows would (LastCommand is Enter), and the screen is the
// one its hot key leaves too.
const ClickCase BarCases[] = {
    {"EntryIsChosen", [] { virt::PushClick(30, 1); }, "", "{Right}{Right}\r", 3},
    {"LastCellOfAnEntry", [] { virt::PushClick(43, 1); }, "", "{Left}\r", 4},
    {"HighlightedEntryIsChosen", [] { virt::PushClick(1, 1); }, "", "\r", 1},
    {"BetweenEntriesNothing", [] { virt::PushClick(10, 1); }, "F", "F", 2},
    {"ElsewhereNothing", [] { virt::PushClick(30, 12); }, "F", "F", 2},
    {"WheelNothing", [] { virt::PushWheel(30, 1, false); }, "F", "F", 2},
    {"ReleaseOnAnotherEntryNothing", [] { PushPressRelease(30, 1, 41, 1); }, "F", "F", 2},
};

class BarClickTest : public MenuClicksTest, public ::testing::WithParamInterface<ClickCase> {};

// The beeps and bar_entry of a case are not looked at here, so a bar case that needs them would
// have to extend this test. In the cases where the click does nothing, the "F" queued after it
// ends the run with entry 2.
TEST_P(BarClickTest, ClickGivesTheChoiceAndScreenOfItsKeys) {
  const ClickCase& c = GetParam();
  const RunOutcome by_mouse = RunBar([&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  const RunOutcome by_keys = RunBar([&] { PushKeyScript(c.keys); });
  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
}

INSTANTIATE_TEST_SUITE_P(Clicks, BarClickTest, ::testing::ValuesIn(BarCases), CaseName<ClickCase>);

// Only the screens are compared, because the commands differ: a hot key leaves cmdChar in
// LastCommand, a click leaves cmdEnter.
TEST_F(MenuClicksTest, ClickOnAnEntryLeavesTheScreenOfItsHotKey) {
  const RunOutcome by_mouse = RunBar([] { virt::PushClick(30, 1); });
  const RunOutcome by_keys = RunBar([] { virt::PushText("D"); });
  EXPECT_EQ(by_mouse.result, 3);
  EXPECT_EQ(by_keys.result, 3);
  EXPECT_TRUE(SameScreen(by_mouse.screen, by_keys.screen));
}

// With "EF" the entries 3 and 4 have no hot key, which shows that a click does not work by way of
// one. Left from entry 1 wraps to 4.
TEST_F(MenuClicksTest, EntryWithoutAHotKeyIsChosenByAClickAsByTheArrowsAndEnter) {
  const RunOutcome by_mouse = RunBar([] { virt::PushClick(41, 1); }, "EF");
  const RunOutcome by_keys = RunBar([] { PushKeyScript("{Left}\r"); }, "EF");
  EXPECT_EQ(by_mouse.result, 4);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
}

// The program writes "=" over columns `cover_from`..`cover_to` of row 1 after the bar is drawn,
// then the click on row 1 at column `x`: the bar counts only the entries whose text is still
// there.
struct CoveredBarCase {
  std::string_view name;
  // Both ends are covered, so 30 and 30 means a single cell.
  int cover_from, cover_to;
  int x;
  std::string_view then;
  std::string_view keys;
  int expected_result;
  std::uint8_t bar_entry = 0;  // PendingBarEntry the mouse run leaves
};

std::ostream& operator<<(std::ostream& out, const CoveredBarCase& c) { return out << c.name; }

// Writes over the bar as a program would, leaving the output window and the cursor as they were.
void WriteOverBar(int from, int to) {
  // The window and the cursor are saved because the screens compared later include the cursor, and
  // the run after this must find both as the drawing left them.
  const platform::OutputWindow window = platform::GetOutputWindow();
  const int column = platform::CursorColumn();
  const int row = platform::CursorRow();
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  for (int x = from; x <= to; ++x) {
    platform::MoveCursor(x, 1);
    platform::WriteCharInPlace('=');
  }
  // The window goes back before the cursor, since the column and row were read while that window
  // was in force.
  platform::SetOutputWindow(window.x1, window.y1, window.x2, window.y2);
  platform::MoveCursor(column, row);
}

// Data Entry stood at columns 27..36, Quit at 40..43.
const CoveredBarCase CoveredBarCases[] = {
    {"CoveredEntryDoesNothing", 27, 36, 30, "F", "F", 2},
    {"LastCellOfACoveredEntryDoesNothing", 27, 36, 36, "F", "F", 2},
    {"EntryWithOneCellCoveredDoesNothing", 30, 30, 27, "F", "F", 2},
    {"EntryBesideACoveredOneIsChosen", 27, 36, 41, "", "{Left}\r", 4},
    {"WhollyCoveredBarDoesNothing", 1, 80, 30, "F", "F", 2},
};

// Partial cover counts as cover: with only column 30 overwritten, Data Entry still shows its "D"
// at column 27, yet a click there chooses nothing.
class CoveredBarClickTest : public MenuClicksTest,
                            public ::testing::WithParamInterface<CoveredBarCase> {};

TEST_P(CoveredBarClickTest, ClickWhereAnEntryWasDoesWhatAClickOnNoEntryDoes) {
  const CoveredBarCase& c = GetParam();
  const RunOutcome by_mouse = RunBar([&] {
    // Both runs write over the bar in the same way, so the screens can differ only through the
    // click.
    WriteOverBar(c.cover_from, c.cover_to);
    virt::PushClick(c.x, 1);
    PushKeyScript(c.then);
  });
  const RunOutcome by_keys = RunBar([&] {
    WriteOverBar(c.cover_from, c.cover_to);
    PushKeyScript(c.keys);
  });
  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
}

INSTANTIATE_TEST_SUITE_P(Clicks, CoveredBarClickTest, ::testing::ValuesIn(CoveredBarCases),
                         CaseName<CoveredBarCase>);

// From a pull-down: a covered entry is a click on the bar beside the entries, and a bar with no
// entry left on the screen is no bar, so the click counts as outside.
const CoveredBarCase CoveredBarFromAPullDownCases[] = {
    {"CoveredEntryDoesNothing", 27, 36, 30, "\x1b", "\x1b", 0},
    {"EntryWithOneCellCoveredDoesNothing", 30, 30, 27, "\x1b", "\x1b", 0},
    {"EntryBesideACoveredOneLeavesAsRight", 27, 36, 41, "", "{Right}", 0, 4},
    {"WhollyCoveredBarIsOutsideAsEsc", 1, 80, 30, "", "\x1b", 0},
};

class CoveredBarFromAPullDownTest : public MenuClicksTest,
                                    public ::testing::WithParamInterface<CoveredBarCase> {};

// The pull-down is already open when the bar is covered. With one entry covered the click does
// nothing and the queued Esc ends the run; with all 80 columns covered the click itself acts as
// Esc and no key is queued.
TEST_P(CoveredBarFromAPullDownTest, ClickWhereAnEntryWasDoesWhatAClickOffTheEntriesDoes) {
  const CoveredBarCase& c = GetParam();
  const RunOutcome by_mouse = RunMenu([&] {
    WriteOverBar(c.cover_from, c.cover_to);
    virt::PushClick(c.x, 1);
    PushKeyScript(c.then);
  });
  // Taken before the keys run, whose Right names no particular entry, while the click on Quit must
  // leave 4 here.
  const std::uint8_t bar_entry = toolkit::PendingBarEntry;
  const RunOutcome by_keys = RunMenu([&] {
    WriteOverBar(c.cover_from, c.cover_to);
    PushKeyScript(c.keys);
  });
  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
  EXPECT_EQ(bar_entry, c.bar_entry);
}

INSTANTIATE_TEST_SUITE_P(Clicks, CoveredBarFromAPullDownTest,
                         ::testing::ValuesIn(CoveredBarFromAPullDownCases),
                         CaseName<CoveredBarCase>);

// The result is 1 for Yes and 0 for No or Esc. Row 6 is Yes and row 7 is No; row 8 has no answer
// on it, so a click there beeps and the "N" after it answers.
const ClickCase ConfirmCases[] = {
    {"YesAnswersYes", [] { virt::PushClick(70, 6); }, "", "{Up}\r", 1},
    {"NoAnswersNo", [] { virt::PushClick(58, 7); }, "", "\r", 0},
    {"EmptyRowBeeps", [] { virt::PushClick(60, 8); }, "N", "N", 0, 1},
    {"OutsideIsEsc", [] { virt::PushClick(20, 20); }, "", "\x1b", 0},
};

class ConfirmClickTest : public MenuClicksTest, public ::testing::WithParamInterface<ClickCase> {
 protected:
  RunOutcome RunConfirm(const std::function<void()>& push) {
    StartUp(3);
    toolkit::SetUpToolkitMenus();
    // Cleared after the menus are set up, so that the box waits for the queued input and does not
    // act on a pending command.
    toolkit::PendingCommand = toolkit::cmdNone;
    PaintDistinctScreen();
    push();
    // With default_yes false the highlight starts on No, which is why a plain Enter matches the
    // click on No and Yes takes an Up first.
    const bool yes = toolkit::Confirm(/*default_yes=*/false, /*skip=*/false);
    return {yes ? 1 : 0, ScreenState::Take(), virt::Tones(), toolkit::command_state,
            virt::KeysLeft()};
  }
};

TEST_P(ConfirmClickTest, ClickGivesTheAnswerAndScreenOfItsKey) {
  const ClickCase& c = GetParam();
  const RunOutcome by_mouse = RunConfirm([&] {
    c.mouse();
    PushKeyScript(c.then);
  });
  RunOutcome by_keys = RunConfirm([&] { PushKeyScript(c.keys); });
  const std::vector<virt::Tone> beeps = BadBeeps(c.beeps);
  // As in the menu tests, the beep for a click on the empty row has no key of its own and is put
  // in front of the tones of the keys run.
  by_keys.tones.insert(by_keys.tones.begin(), beeps.begin(), beeps.end());
  EXPECT_EQ(by_mouse.result, c.expected_result);
  EXPECT_TRUE(SameOutcome(by_mouse, by_keys));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ConfirmClickTest, ::testing::ValuesIn(ConfirmCases),
                         CaseName<ClickCase>);

}  // namespace
}  // namespace velkarn::toolkit_test
