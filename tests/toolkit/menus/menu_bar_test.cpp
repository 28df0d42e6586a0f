/*
 * Checks the menu bar by drawing it on a simulated screen, feeding it scripted keys and comparing
 * the row's characters and attributes with a row built here from DemoEntries. The fixtures put a
 * new bar record in bar_; a test may change it, queues keys or sets PendingCommand, then draws and
 * runs the bar. The outcome is read from the returned entry number, bar_->Current, the globals
 * LastCommand and PendingCommand, the beeps and the keys left over. Input has to be queued before
 * the run, because a run that finds no more keys ends in KeysExhausted.
 */
#include "toolkit/menus/menu_bar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/core/memory_pool.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::DrawBarItem;
using toolkit::DrawBarItemHighlighted;
using toolkit::DrawMenuBar;
using toolkit::MenuBar;
using toolkit::RunMenuBar;

namespace scan = platform::scan;

// Entry i starts at column 13 * (i - 1) + 1, counted from 1, so the third stands at 27. UseDemoBar
// passes on only the texts, so these columns are the spacing the drawing code has to arrive at by
// itself.
struct Entry {
  int column;
  std::string_view text;
};
// The demonstration program's bar.
const Entry DemoEntries[] = {{1, "Execute"}, {14, "File Select"}, {27, "Data Entry"}, {40, "Quit"}};

// Screen columns count from 1 and the vector from 0, so the attribute of column x ends up at index
// x - 1, the same layout ExpectedBarAttributes uses.
std::vector<std::uint8_t> RowAttributes(int y) {
  std::vector<std::uint8_t> attributes;
  for (int x = 1; x <= platform::ScreenColumns; ++x) attributes.push_back(virt::AttrAt(x, y));
  return attributes;
}

// Row text of the demonstration bar, and its attributes with entry `highlighted` highlighted.
std::string ExpectedBarText() {
  std::string text(platform::ScreenColumns, ' ');
  for (const Entry& entry : DemoEntries) {
    // The column turns into a string offset by taking 1 off: "File Select" at column 14 replaces
    // the 11 blanks from offset 13.
    text.replace(entry.column - 1, entry.text.size(), entry.text);
  }
  return text;
}
// `highlighted` is an entry number from 1 to 4. The highlighted entry has the high colour on its
// whole text, its first letter included, while each other entry has the hot colour on its first
// letter alone. The blanks between entries keep the normal colour.
std::vector<std::uint8_t> ExpectedBarAttributes(int highlighted) {
  const std::uint8_t normal = Attribute(toolkit::ListForeColor, toolkit::ListBackColor);
  const std::uint8_t hot = Attribute(toolkit::HotKeyColor, toolkit::ListBackColor);
  const std::uint8_t high = Attribute(toolkit::HighForeColor, toolkit::HighBackColor);
  std::vector<std::uint8_t> attributes(platform::ScreenColumns, normal);
  for (int i = 0; i < 4; ++i) {
    const Entry& entry = DemoEntries[i];
    if (i + 1 == highlighted) {
      for (std::size_t k = 0; k < entry.text.size(); ++k) attributes[entry.column - 1 + k] = high;
    } else {
      attributes[entry.column - 1] = hot;
    }
  }
  return attributes;
}

class MenuBarTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseDemoBar();
  }
  // Tests that call StartUp again call this right after it, so that each pass works on a new
  // record and not on one that an earlier pass has changed.
  void UseDemoBar() {
    bar_ = &platform::NewRecord<MenuBar>();
    for (int i = 0; i < 4; ++i) bar_->Items[i] = DemoEntries[i].text;
    bar_->Count = 4;
    bar_->Current = 1;
    bar_->HotKeys = "EFDQ";
  }
  // Draws the bar, then runs it until the scripted keys are used up.
  void RunUntilKeysRunOut() {
    // RunMenuBar returns only when an entry is chosen, so a script of arrows or refused keys has
    // to end with the exception. Expecting it also proves that none of the keys chose anything.
    DrawMenuBar(1, *bar_);
    EXPECT_THROW(RunMenuBar(1, *bar_), virt::KeysExhausted);
  }
  std::uint8_t DrawAndRun() {
    DrawMenuBar(1, *bar_);
    return RunMenuBar(1, *bar_);
  }
  // Compares the complete row, so a highlight left behind on the former entry fails as surely as
  // one missing from the new entry.
  void ExpectHighlighted(int entry) {
    EXPECT_EQ(virt::RowBytes(1), ExpectedBarText());
    EXPECT_EQ(RowAttributes(1), ExpectedBarAttributes(entry)) << "highlight on entry " << entry;
  }
  MenuBar* bar_ = nullptr;
};

// ---- Drawing ----

class MenuBarDrawTest : public MenuBarTest, public ::testing::WithParamInterface<std::uint8_t> {
 protected:
  // StartUp needs the test's parameter, so this replaces MenuBarTest::SetUp and does not call it.
  // The screen is painted last, to give the drawing a background on which stray writes show.
  void SetUp() override {
    StartUp(GetParam());
    UseDemoBar();
    PaintDistinctScreen();
  }
};

TEST_P(MenuBarDrawTest, BarFillsItsRowWithEntriesHotLettersAndHighlight) {
  const ScreenState before = ScreenState::Take();
  bar_->Current = 3;
  DrawMenuBar(1, *bar_);
  ExpectHighlighted(3);
  for (int y = 2; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      // A cell takes two bytes, the character and then its attribute. Column 5 of row 2 is
      // therefore at RowStride + 8, with its attribute one byte further on.
      const std::size_t offset = (y - 1) * platform::RowStride + (x - 1) * 2;
      ASSERT_EQ(virt::CharAt(x, y), before.cells[offset]) << x << "," << y;
      ASSERT_EQ(virt::AttrAt(x, y), before.cells[offset + 1]) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, MenuBarDrawTest, ::testing::Values(3, 7));

// The expected screen is the painted one with only the cells of entries 2 and 5 changed by hand,
// so a blank drawn before or after either text would fail.
TEST_F(MenuBarTest, EntriesTouchExactlyTheCellsOfTheirText) {
  PaintDistinctScreen();
  ScreenState expected = ScreenState::Take();
  DrawBarItem(2, 1, *bar_);
  DrawBarItem(6, 1, *bar_);  // empty text: nothing drawn
  DrawBarItemHighlighted(6, 1, *bar_);
  // Count is still 4 here, yet entry 5 must be drawn: the two item functions go by the slots of
  // Items, not by Count. Its column is 13 * 4 + 1 = 53.
  bar_->Items[4] = "Help";
  DrawBarItemHighlighted(5, 1, *bar_);
  const std::string_view file = "File Select";
  for (std::size_t k = 0; k < file.size(); ++k) {
    const std::size_t offset = (14 - 1 + k) * 2;
    expected.cells[offset] = static_cast<std::uint8_t>(file[k]);
    expected.cells[offset + 1] =
        Attribute(k == 0 ? toolkit::HotKeyColor : toolkit::ListForeColor, toolkit::ListBackColor);
  }
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t offset = (53 - 1 + k) * 2;
    expected.cells[offset] = static_cast<std::uint8_t>("Help"[k]);
    expected.cells[offset + 1] = Attribute(toolkit::HighForeColor, toolkit::HighBackColor);
  }
  // The cursor is taken over from the screen as it is now, so the comparison makes no demand on
  // where the drawing leaves it.
  expected.cursor_column = platform::CursorColumn();
  expected.cursor_row = platform::CursorRow();
  EXPECT_TRUE(SameScreen(ScreenState::Take(), expected));
}

TEST_F(MenuBarTest, EntryNumbersOutsideTheArrayDrawNothing) {
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  // Items has six slots numbered from 1, so 0 and 7 lie just outside either end and 255 is the
  // largest value the entry type holds.
  for (std::uint8_t entry : {0, 7, 255}) {
    DrawBarItem(entry, 1, *bar_);
    DrawBarItemHighlighted(entry, 1, *bar_);
  }
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(MenuBarTest, RowIsAPositionInTheOutputWindow) {
  // The window starts at screen row 3, so its row 2 is screen row 3 + 2 - 1 = 4.
  platform::SetOutputWindow(1, 3, 80, 10);
  DrawMenuBar(2, *bar_);
  EXPECT_EQ(virt::RowBytes(4), ExpectedBarText());
  EXPECT_EQ(RowAttributes(4), ExpectedBarAttributes(1));
}

TEST_F(MenuBarTest, DrawingAndRunningGiveBackTheCurrentColour) {
  platform::CurrentColor = 0x9E;
  DrawMenuBar(1, *bar_);
  EXPECT_EQ(platform::CurrentColor, 0x9E);
  // The arrow makes the run redraw entries before "q" chooses, so the colour is checked after
  // drawing inside the run as well.
  virt::PushExtended(scan::Right);
  virt::PushText("q");
  EXPECT_EQ(RunMenuBar(1, *bar_), 4);
  EXPECT_EQ(platform::CurrentColor, 0x9E);
}

// ---- Choosing with keys ----

struct ArrowCase {
  std::uint8_t start;
  std::uint8_t scan_code;
  int highlighted;
};
void PrintTo(const ArrowCase& c, std::ostream* out) {
  *out << NameOfKey(platform::ExtendedKey(c.scan_code)) << " from entry " << int(c.start) << " to "
       << c.highlighted;
}

class MenuBarArrowTest : public MenuBarTest, public ::testing::WithParamInterface<ArrowCase> {};

// The keys run out while the bar is still waiting, which shows the highlight in the middle of a
// run, before any choice.
TEST_P(MenuBarArrowTest, ArrowMovesTheHighlightAndTheRunGoesOn) {
  const ArrowCase& c = GetParam();
  bar_->Current = c.start;
  virt::PushExtended(c.scan_code);
  RunUntilKeysRunOut();
  ExpectHighlighted(c.highlighted);
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_P(MenuBarArrowTest, EnterAfterTheArrowChoosesTheNewEntry) {
  const ArrowCase& c = GetParam();
  bar_->Current = c.start;
  virt::PushExtended(c.scan_code);
  virt::PushText("\r");
  EXPECT_EQ(DrawAndRun(), c.highlighted);
  EXPECT_EQ(bar_->Current, c.highlighted);
  EXPECT_EQ(toolkit::LastCommand, toolkit::cmdEnter);
  ExpectHighlighted(c.highlighted);
}

// The first two cases wrap round the ends, Right from 4 to 1 and Left from 1 to 4; the other two
// are plain steps.
INSTANTIATE_TEST_SUITE_P(Arrows, MenuBarArrowTest,
                         ::testing::Values(ArrowCase{4, scan::Right, 1},
                                           ArrowCase{1, scan::Left, 4},
                                           ArrowCase{2, scan::Right, 3},
                                           ArrowCase{2, scan::Left, 1}));

TEST_F(MenuBarTest, EnterChoosesTheHighlightedEntry) {
  bar_->Current = 2;
  virt::PushText("\r");
  EXPECT_EQ(DrawAndRun(), 2);
  EXPECT_EQ(bar_->Current, 2);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  ExpectHighlighted(2);
}

// The character at position i of hot_keys, counted from 1, belongs to entry i, and case does not
// matter: "z" is third in "XYZW" and chooses entry 3.
struct HotKeyCase {
  std::string_view hot_keys;
  std::string_view typed;
  int chosen;
};
void PrintTo(const HotKeyCase& c, std::ostream* out) {
  *out << c.typed << " of " << c.hot_keys << " chooses " << c.chosen;
}

class MenuBarHotKeyTest : public MenuBarTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(MenuBarHotKeyTest, HotKeyChoosesItsEntryAtOnce) {
  const HotKeyCase& c = GetParam();
  bar_->HotKeys = c.hot_keys;
  virt::PushText(c.typed);
  virt::PushText("x");  // never read
  EXPECT_EQ(DrawAndRun(), c.chosen);
  EXPECT_EQ(bar_->Current, c.chosen);
  EXPECT_EQ(toolkit::LastCommand, toolkit::cmdChar);
  EXPECT_EQ(virt::KeysLeft(), 1u);
  EXPECT_TRUE(virt::Tones().empty());
  ExpectHighlighted(c.chosen);
}

INSTANTIATE_TEST_SUITE_P(HotKeys, MenuBarHotKeyTest,
                         ::testing::Values(HotKeyCase{"EFDQ", "d", 3}, HotKeyCase{"EFDQ", "D", 3},
                                           HotKeyCase{"EFDQ", "q", 4}, HotKeyCase{"EFDQ", "e", 1},
                                           // the first occurrence counts
                                           HotKeyCase{"QFQD", "q", 1},
                                           // the hot key need not be the drawn letter
                                           HotKeyCase{"XYZW", "z", 3}));

TEST_F(MenuBarTest, UpAndDownAreIgnoredSilentlyOtherKeysBeepOnceEach) {
  bar_->Current = 2;
  virt::PushExtended(scan::Up);
  virt::PushExtended(scan::Down);
  virt::PushText("\x1b");
  virt::PushExtended(scan::F10);
  virt::PushText("z");
  virt::PushText("4");
  virt::PushExtended(scan::Home);
  RunUntilKeysRunOut();
  // The five beeps are for Esc, F10, "z", "4" and Home. A digit does not pick an entry by number,
  // and Up and Down add no beep.
  EXPECT_EQ(virt::Tones(), BadBeeps(5));
  EXPECT_EQ(toolkit::LastCommand, toolkit::cmdHome);
  ExpectHighlighted(2);
}

// ---- Commands handed over from a pull-down ----

struct PendingArrowCase {
  toolkit::KeyCommand arrow;
  std::uint8_t start;
  int neighbour;
};
void PrintTo(const PendingArrowCase& c, std::ostream* out) {
  *out << (c.arrow == toolkit::cmdLeft ? "Left" : "Right") << " pending at entry " << int(c.start)
       << " gives " << c.neighbour;
}

class MenuBarPendingArrowTest : public MenuBarTest,
                                public ::testing::WithParamInterface<PendingArrowCase> {};

// A pending arrow both moves and chooses, so LastCommand ends as cmdEnter although no key was
// pressed. Reading the queued "e" would show in KeysLeft even where entry 1 is the right answer
// anyway.
TEST_P(MenuBarPendingArrowTest, PendingArrowReturnsTheNeighbourWithoutAKey) {
  const PendingArrowCase& c = GetParam();
  bar_->Current = c.start;
  DrawMenuBar(1, *bar_);
  toolkit::PendingCommand = c.arrow;
  virt::PushText("e");  // must stay unread
  EXPECT_EQ(RunMenuBar(1, *bar_), c.neighbour);
  EXPECT_EQ(bar_->Current, c.neighbour);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_EQ(toolkit::LastCommand, toolkit::cmdEnter);
  EXPECT_EQ(virt::KeysLeft(), 1u);
  EXPECT_TRUE(virt::Tones().empty());
  ExpectHighlighted(c.neighbour);
}

INSTANTIATE_TEST_SUITE_P(PendingArrows, MenuBarPendingArrowTest,
                         ::testing::Values(PendingArrowCase{toolkit::cmdLeft, 2, 1},
                                           PendingArrowCase{toolkit::cmdLeft, 1, 4},
                                           PendingArrowCase{toolkit::cmdRight, 3, 4},
                                           PendingArrowCase{toolkit::cmdRight, 4, 1}));

TEST_F(MenuBarTest, PendingEnterReturnsCurrentWithoutAKey) {
  bar_->Current = 3;
  DrawMenuBar(1, *bar_);
  toolkit::PendingCommand = toolkit::cmdEnter;
  // Were this key read, the run would return 4 and not 3.
  virt::PushText("q");
  EXPECT_EQ(RunMenuBar(1, *bar_), 3);
  EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
  EXPECT_EQ(virt::KeysLeft(), 1u);
  ExpectHighlighted(3);
}

// A pending command the bar has no use for is used up once, then keys are read.
TEST_F(MenuBarTest, OtherPendingCommandsAreUsedUpOnce) {
  for (toolkit::KeyCommand pending : {toolkit::cmdEsc, toolkit::cmdUp, toolkit::cmdChar}) {
    SCOPED_TRACE(int(pending));
    StartUp(3);
    UseDemoBar();
    toolkit::PendingCommand = pending;
    virt::PushText("f");
    EXPECT_EQ(DrawAndRun(), 2);
    EXPECT_EQ(toolkit::PendingCommand, toolkit::cmdNone);
    // The pending command is treated like the key it names: Up is ignored silently, Esc and a
    // character beep once. After that "f" is read and chooses entry 2.
    EXPECT_EQ(virt::Tones(), BadBeeps(pending == toolkit::cmdUp ? 0 : 1));
  }
}

// ---- Records outside their contract ----

TEST_F(MenuBarTest, CountAboveSixIsTakenAsSix) {
  bar_->Items[4] = "Five";
  bar_->Items[5] = "Six";
  bar_->Count = 300;
  bar_->Current = 6;
  bar_->HotKeys = "EFDQVS";
  // Right from entry 6 must wrap to 1, which shows that 6 and not 300 is taken as the last entry.
  virt::PushExtended(scan::Right);
  virt::PushText("\r");
  EXPECT_EQ(DrawAndRun(), 1);
  // Offset 52 is column 53, where entry 5 starts. "Five" and nine blanks fill 13 columns, and the
  // "S" of "Six" follows at column 66.
  EXPECT_EQ(virt::RowBytes(1).substr(52, 14), "Five         S");
  bar_->Current = 1;
  virt::PushExtended(scan::Left);
  virt::PushText("\r");
  EXPECT_EQ(RunMenuBar(1, *bar_), 6);
}

TEST_F(MenuBarTest, CountBelowOneIsTakenAsOne) {
  for (std::int16_t count : {0, -7}) {
    SCOPED_TRACE(count);
    StartUp(3);
    UseDemoBar();
    bar_->Count = count;
    bar_->Current = 3;
    // With one entry Current 3 becomes 1, and Right wraps from 1 back to 1.
    virt::PushExtended(scan::Right);
    virt::PushText("d\r");
    EXPECT_EQ(DrawAndRun(), 1);
    EXPECT_EQ(bar_->Current, 1);
    EXPECT_EQ(virt::Tones(), BadBeeps(1));  // "d" lies beyond the one entry
    std::string text(platform::ScreenColumns, ' ');
    text.replace(0, 7, "Execute");
    EXPECT_EQ(virt::RowBytes(1), text);
  }
}

TEST_F(MenuBarTest, CurrentOutsideTheEntriesIsBroughtToTheNearestEnd) {
  for (auto [current, expected] : {std::pair<std::uint8_t, int>{0, 1}, {5, 4}, {255, 4}}) {
    SCOPED_TRACE(int(current));
    StartUp(3);
    UseDemoBar();
    bar_->Current = current;
    // The drawing alone has to highlight the corrected entry; the run afterwards must also store
    // it in Current.
    DrawMenuBar(1, *bar_);
    ExpectHighlighted(expected);
    virt::PushText("\r");
    EXPECT_EQ(RunMenuBar(1, *bar_), expected);
    EXPECT_EQ(bar_->Current, expected);
  }
}

TEST_F(MenuBarTest, HotKeyBeyondCountIsNoHotKey) {
  bar_->HotKeys = "EFDQX";
  bar_->Items[4] = "Extra";
  bar_->Current = 2;
  // The fifth hot key has a text in Items but lies past Count 4, so "x" beeps and Enter then
  // chooses entry 2.
  virt::PushText("x\r");
  EXPECT_EQ(DrawAndRun(), 2);
  EXPECT_EQ(virt::Tones(), BadBeeps(1));
  ExpectHighlighted(2);
}

}  // namespace
}  // namespace velkarn::toolkit_test
