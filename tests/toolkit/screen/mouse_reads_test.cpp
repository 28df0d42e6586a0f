// Mouse events as the toolkit reads them: the gestures they make, the status line's key names in
// every command read, the mouse-aware read for a program's own screens, and the key names the
// waits for one key take.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "click_outcome.h"
#include "platform/base/mouse.h"
#include "platform/core/console.h"
#include "platform/core/speaker.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/key_waits.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/read_command.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using platform::MouseAction;
using platform::MouseButton;
using platform::MouseEvent;
using toolkit::GestureKind;
using toolkit::KeyCommand;

// Starting from column 1, "<Enter>" begins at column 16, "<Esc>-Cancel" fills columns 39 to 50,
// "F1-Help" 53 to 59 and "F10-Main Menu" 62 to 74. The click tests below work out their cells from
// these places, so a change to the wording moves them along.
constexpr std::string_view StatusText =
    "<Arrows>-Move  <Enter>-Select/Change  <Esc>-Cancel  F1-Help  F10-Main Menu";

// find counts from 0 and screen columns from 1, hence the + 1: "<Esc>-Cancel" is found at 38 and
// so stands at column 39. The label must occur in StatusText, or the result is no column at all.
int StatusColumn(std::string_view label) { return static_cast<int>(StatusText.find(label)) + 1; }

// Writes at screen coordinates by first making the whole screen the output window. That window
// stays in force afterwards, so a test that wants a smaller one has to set it after its last
// WriteAt.
void WriteAt(int x, int y, std::string_view text) {
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::MoveCursor(x, y);
  platform::WriteText(text);
}

// Builds an event with no modifier keys held; the last field is where a flag such as
// platform::MouseCtrl goes. Both coordinates are cut to a byte, so they must lie in 0 to 255.
MouseEvent Event(MouseAction action, MouseButton button, int x, int y) {
  return MouseEvent{action, button, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0};
}

// A run of events fed in order, and what the last of them must give. An empty gesture means that
// nothing is completed.
struct GestureCase {
  std::string_view name;
  std::vector<MouseEvent> events;
  std::optional<GestureKind> gesture;  // what the last event completes
  // Compared when a gesture is expected; the cases that expect none leave both at 0.
  int x = 0, y = 0;
};

// A click needs a left press and a release on the same cell; drags in between do not matter, and
// the release may name no button. Wheel turns count at once, without a release. The last case lies
// at column 81, one past the right edge of an 80-column screen.
const GestureCase GestureCases[] = {
    {"PressAndReleaseOnACellIsAClick",
     {Event(MouseAction::Press, MouseButton::Left, 5, 7),
      Event(MouseAction::Release, MouseButton::Left, 5, 7)},
     GestureKind::Click,
     5,
     7},
    {"ReleaseNamingNoButtonEndsTheClick",
     {Event(MouseAction::Press, MouseButton::Left, 80, 25),
      Event(MouseAction::Release, MouseButton::None, 80, 25)},
     GestureKind::Click,
     80,
     25},
    {"DragAwayAndBackIsAClick",
     {Event(MouseAction::Press, MouseButton::Left, 5, 7),
      Event(MouseAction::Drag, MouseButton::Left, 9, 7),
      Event(MouseAction::Release, MouseButton::Left, 5, 7)},
     GestureKind::Click,
     5,
     7},
    {"ReleaseOnTheNextCellIsNothing",
     {Event(MouseAction::Press, MouseButton::Left, 5, 7),
      Event(MouseAction::Release, MouseButton::Left, 6, 7)},
     std::nullopt},
    {"ReleaseOnTheNextRowIsNothing",
     {Event(MouseAction::Press, MouseButton::Left, 5, 7),
      Event(MouseAction::Release, MouseButton::Left, 5, 8)},
     std::nullopt},
    {"ReleaseWithoutAPressIsNothing",
     {Event(MouseAction::Release, MouseButton::Left, 5, 7)},
     std::nullopt},
    {"SecondReleaseIsNothing",
     {Event(MouseAction::Press, MouseButton::Left, 5, 7),
      Event(MouseAction::Release, MouseButton::Left, 5, 7),
      Event(MouseAction::Release, MouseButton::Left, 5, 7)},
     std::nullopt},
    {"RightButtonIsNothing",
     {Event(MouseAction::Press, MouseButton::Right, 5, 7),
      Event(MouseAction::Release, MouseButton::Right, 5, 7)},
     std::nullopt},
    {"PressAloneIsNothing", {Event(MouseAction::Press, MouseButton::Left, 5, 7)}, std::nullopt},
    {"WheelUpAtOnce",
     {Event(MouseAction::WheelUp, MouseButton::None, 3, 4)},
     GestureKind::WheelUp,
     3,
     4},
    {"WheelDownAtOnce",
     {Event(MouseAction::WheelDown, MouseButton::None, 3, 4)},
     GestureKind::WheelDown,
     3,
     4},
    {"OffTheScreenIsNothing",
     {Event(MouseAction::WheelUp, MouseButton::None, 81, 4)},
     std::nullopt},
};

// Lets a failing case print as its name instead of a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const GestureCase& c) { return out << c.name; }

class GestureTest : public ToolkitTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, EventsMakeTheGesture) {
  const GestureCase& c = GetParam();
  std::optional<toolkit::MouseGesture> gesture;
  // Each result replaces the one before, so what is checked is the answer to the last event. In
  // SecondReleaseIsNothing the second event does complete a click, and the third must then give
  // nothing.
  for (const MouseEvent& event : c.events) gesture = toolkit::TakeMouseEvent(event);
  // The raw event is kept even when it makes no gesture, as with the lone press or the wheel turn
  // at column 81.
  EXPECT_EQ(toolkit::LastMouseEvent(), c.events.back());
  // An ASSERT, because the lines below dereference both optionals.
  ASSERT_EQ(gesture.has_value(), c.gesture.has_value());
  if (!gesture.has_value()) return;
  EXPECT_EQ(gesture->kind, *c.gesture);
  EXPECT_EQ(gesture->x, c.x);
  EXPECT_EQ(gesture->y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Events, GestureTest, ::testing::ValuesIn(GestureCases),
                         CaseName<GestureCase>);

// Screen for the read tests: a painted background, the status line in the bottom row and a small
// output window. The status row lies outside that window, so a click there is recognised by its
// place on the screen and not in the window.
class MouseReadTest : public ToolkitTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, then the background, then the status text, which the paint
    // would otherwise cover.
    ToolkitTest::SetUp();
    PaintDistinctScreen();
    WriteAt(1, platform::ScreenRows, StatusText);
    // Comes last because WriteAt leaves the whole screen as the output window. With its corner at
    // (3, 2), window coordinates differ from screen coordinates, so mixing up the two would move
    // the hits.
    platform::SetOutputWindow(3, 2, 60, 20);
  }
};

// Counts the calls of CountHelp. It outlives a single test, so a test that reads it sets it to 0
// first.
int help_shown = 0;
void CountHelp() { ++help_shown; }

// One click and the outcome of the read that meets it, with or without a handler.
struct StatusCase {
  std::string_view name;
  int x, y;
  KeyCommand command;  // cmdChar: the click passed over, the "a" after it read
  // What the read leaves in `key`: '*' for an extended key, and 'A' where the typed "a" is read,
  // since letters come back in upper case by default.
  char key;
  bool extended;
};

// The hits are tested at their edges: columns 39 and 50 are the first and last cell of
// "<Esc>-Cancel", and 38 is already a miss. "F10-Main Menu" runs from 62 to 74, and column 60 is
// the blank right after "F1-Help". "<Enter>" at column 16 gives no key although it is on the
// status line.
const StatusCase StatusCases[] = {
    {"EscCancelFirstCell", StatusColumn("<Esc>-Cancel"), 25, toolkit::cmdEsc, 27, false},
    {"EscCancelLastCell", StatusColumn("<Esc>-Cancel") + 11, 25, toolkit::cmdEsc, 27, false},
    {"F10MainMenuFirstCell", StatusColumn("F10-Main Menu"), 25, toolkit::cmdF10, '*', true},
    {"F10MainMenuLastCell", StatusColumn("F10-Main Menu") + 12, 25, toolkit::cmdF10, '*', true},
    {"CellBeforeEscCancel", StatusColumn("<Esc>-Cancel") - 1, 25, toolkit::cmdChar, 'A', false},
    {"CellAfterF1Help", StatusColumn("F1-Help") + 7, 25, toolkit::cmdChar, 'A', false},
    {"EnterSelectIsNoStatusKey", StatusColumn("<Enter>"), 25, toolkit::cmdChar, 'A', false},
    {"SameNamesOffTheStatusLine", 10, 12, toolkit::cmdChar, 'A', false},
};

std::ostream& operator<<(std::ostream& out, const StatusCase& c) { return out << c.name; }

class StatusLineTest : public MouseReadTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineTest, ClickOnAKeyNameIsThatKey) {
  const StatusCase& c = GetParam();
  // A copy of the status text in row 12, so that a click there has the same wording under it but
  // the wrong row.
  WriteAt(1, 12, StatusText);
  // Both forms of the read must treat the status line alike, so the same input goes through each.
  for (const bool with_handler : {false, true}) {
    SCOPED_TRACE(with_handler ? "with a handler" : "plain");
    // The "a" behind the click keeps a read that passes the click over from running out of input.
    // When the click is itself a key, the "a" stays queued and the loop at the end of the round
    // drains it, so the second round starts with an empty queue.
    virt::PushClick(c.x, c.y);
    virt::PushText("a");
    char key = 0;
    int handled = 0;
    const auto handler = [&](const toolkit::MouseGesture&) -> toolkit::GestureKey {
      ++handled;
      // No key for this gesture, so the read goes on to the "a".
      return std::nullopt;
    };
    const KeyCommand command =
        with_handler ? toolkit::ReadCommand(key, handler) : toolkit::ReadCommand(key);
    EXPECT_EQ(command, c.command);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(toolkit::ExtendedKey, c.extended);
    // A status key never reaches the loop's handler; any other click does.
    EXPECT_EQ(handled, with_handler && c.command == toolkit::cmdChar ? 1 : 0);
    while (virt::KeysLeft() > 0) toolkit::ReadCommand(key);
  }
  // Covers both rounds: neither a hit nor a click passed over makes a sound.
  EXPECT_TRUE(virt::Tones().empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, StatusLineTest, ::testing::ValuesIn(StatusCases),
                         CaseName<StatusCase>);

TEST_F(MouseReadTest, F1HelpOnTheStatusLineRunsTheHelpAsF1Does) {
  // The help is replaced by a counter, so no help window opens and waits for an Esc of its own.
  toolkit::HelpKeyAction = CountHelp;
  help_shown = 0;
  // Column 56, inside "F1-Help". F1 is not handed back to the caller: the read runs the help
  // action and goes on, which is why an Enter follows and is what the read returns.
  virt::PushClick(StatusColumn("F1-Help") + 3, 25);
  virt::PushText("\r");
  char key = 0;
  EXPECT_EQ(toolkit::ReadCommand(key), toolkit::cmdEnter);
  EXPECT_EQ(help_shown, 1);
}

TEST_F(MouseReadTest, HandlerKeyIsReadAsTypedAndNothingReadsOn) {
  int calls = 0;
  const auto handler = [&](const toolkit::MouseGesture& gesture) -> toolkit::GestureKey {
    ++calls;
    // The wheel turn gets no key, so the same read moves on to the click and asks the handler
    // again; hence two calls for one returned key.
    if (gesture.kind == GestureKind::WheelDown) return std::nullopt;
    return platform::ExtendedKey(platform::scan::Up);
  };
  virt::PushWheel(4, 4, false);
  virt::PushClick(4, 4);
  char key = 0;
  EXPECT_EQ(toolkit::ReadCommand(key, handler), toolkit::cmdUp);
  EXPECT_EQ(key, '*');
  EXPECT_TRUE(toolkit::ExtendedKey);
  EXPECT_EQ(calls, 2);
  // The click's release has been taken along with its press, so nothing is left over for a later
  // read.
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

// A click that is no key passes by, and the wait starts again; one on the status line's
// "<Esc>-Cancel" is Esc.
TEST_F(MouseReadTest, ReadCommandWithinPassesOtherClicksBy) {
  virt::PushClick(30, 10);
  virt::PushPause(200);
  virt::PushClick(StatusColumn("<Esc>-Cancel") + 2, 25);
  char key = 0;
  // The first click at 0 ms is passed by, and the limit runs out at 150 ms, before the pause of
  // 200 ends. The second read waits the remaining 50 ms and gets Esc from the click at 200 ms,
  // well within its own limit.
  EXPECT_EQ(toolkit::ReadCommandWithin(key, 150), toolkit::cmdTimeOut);
  EXPECT_EQ(toolkit::ReadCommandWithin(key, 150), toolkit::cmdEsc);
  EXPECT_EQ(virt::NowMs(), 200u);
}

// With a handler, a timed read gives the key a click stands for; a click the handler answers
// with no key starts the wait again, and the status line's own keys still come first.
TEST_F(MouseReadTest, ReadCommandWithinGivesTheHandlersKeys) {
  int calls = 0;
  const auto handler = [&](const toolkit::MouseGesture& gesture) -> toolkit::GestureKey {
    ++calls;
    if (gesture.x != 4) return std::nullopt;
    return platform::ExtendedKey(platform::scan::F2);
  };
  virt::PushPause(100);
  virt::PushClick(30, 10);  // no key: the 150 ms start again from here
  virt::PushPause(100);
  virt::PushClick(4, 4);
  virt::PushClick(StatusColumn("<Esc>-Cancel") + 2, 25);
  virt::PushPause(200);
  char key = 0;
  // The click at 100 ms restarts the limit, which then lasts until 250 ms, so the click at 200 ms
  // is still in time. Without the restart the read would have timed out at 150 ms.
  EXPECT_EQ(toolkit::ReadCommandWithin(key, 150, handler), toolkit::cmdF2);
  EXPECT_EQ(virt::NowMs(), 200u);
  EXPECT_EQ(toolkit::ReadCommandWithin(key, 150, handler), toolkit::cmdEsc);
  // Starts at 200 ms and gives up at 350, while the last pause would run until 400.
  EXPECT_EQ(toolkit::ReadCommandWithin(key, 150, handler), toolkit::cmdTimeOut);
  EXPECT_EQ(virt::NowMs(), 350u);
  // The handler saw the clicks at columns 30 and 4; the one on "<Esc>-Cancel" was turned into Esc
  // before it was asked.
  EXPECT_EQ(calls, 2);
}

TEST_F(MouseReadTest, PlainReadPassesOverEveryOtherGestureAndNeverGivesTheMouseCommand) {
  virt::PushClick(30, 10);
  virt::PushWheel(30, 10, true);
  // Pressed on one cell and released on another, so it makes no gesture at all, unlike the click
  // and the wheel turn before it.
  PushPressRelease(1, 1, 2, 2);
  virt::PushText("x");
  char key = 0;
  EXPECT_EQ(toolkit::ReadCommand(key), toolkit::cmdChar);
  EXPECT_EQ(key, 'X');
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(MouseReadTest, MouseAwareReadGivesGesturesWithTheLastEvent) {
  // Starts at 1 so that the 0 expected below must have been written by the read.
  char key = 1;
  // A right press makes no gesture; the read has to go past it to the click.
  virt::PushMouse({MouseAction::Press, MouseButton::Right, 7, 7, 0});
  virt::PushClick(30, 10);
  EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdMouse);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(toolkit::ExtendedKey);
  // After a click the last event is its release, not its press. A program's screen takes the cell
  // from here, since cmdMouse itself carries no place.
  EXPECT_EQ(toolkit::LastMouseEvent(),
            (MouseEvent{MouseAction::Release, MouseButton::Left, 30, 10, 0}));

  // The modifier flag must survive into LastMouseEvent, so that a caller can tell a Ctrl+wheel
  // turn from a plain one.
  virt::PushMouse({MouseAction::WheelDown, MouseButton::None, 12, 3, platform::MouseCtrl});
  EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdMouse);
  EXPECT_EQ(toolkit::LastMouseEvent(),
            (MouseEvent{MouseAction::WheelDown, MouseButton::None, 12, 3, platform::MouseCtrl}));

  // A press cut off by a key makes no click with the release after it.
  virt::PushMouse({MouseAction::Press, MouseButton::Left, 30, 10, 0});
  virt::PushText("q");
  virt::PushMouse({MouseAction::Release, MouseButton::Left, 30, 10, 0});
  virt::PushText("\r");
  EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdChar);
  // This read meets the release first and drops it; had it made a click, the answer would be
  // cmdMouse.
  EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdEnter);

  // The status line's key names stay keys.
  virt::PushClick(StatusColumn("<Esc>-Cancel"), 25);
  EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdEsc);
}

// Double clicks as a program's own screen reads them: each step waits `pause_ms` on the back
// end's clock, then reads one click at its cell (or, at x 0, the key 'k'), and the count
// LastClickCount gives after each read.
struct ClickStep {
  unsigned pause_ms;
  int x, y;
  // 0 after a key, 1 after a first click and 2 after the second of a pair.
  int count;
};
struct DoubleClickCase {
  std::string_view name;
  std::vector<ClickStep> steps;
};
std::ostream& operator<<(std::ostream& out, const DoubleClickCase& c) { return out << c.name; }

// Taken from the toolkit's own constant, so the two boundary cases follow it. LateThenTwoQuick
// holds as long as the value is at least 100 and below 2000.
const unsigned Interval = static_cast<unsigned>(toolkit::DoubleClickMs);
// The interval includes its end: a second click after exactly Interval ms counts 2, one ms later
// it counts 1. A click that fails to pair becomes the first of a possible new pair, as on the
// neighbouring cell, while a completed pair is used up, so a third click counts 1 again.
const DoubleClickCase DoubleClickCases[] = {
    {"TwoClicksAtOnceOnACell", {{0, 30, 10, 1}, {0, 30, 10, 2}}},
    {"TheSecondJustInTime", {{0, 30, 10, 1}, {Interval, 30, 10, 2}}},
    {"TheSecondTooLate", {{0, 30, 10, 1}, {Interval + 1, 30, 10, 1}}},
    {"TheNeighbouringCell", {{0, 30, 10, 1}, {0, 31, 10, 1}, {0, 31, 10, 2}}},
    {"AThirdStartsAnew", {{0, 5, 5, 1}, {0, 5, 5, 2}, {0, 5, 5, 1}, {0, 5, 5, 2}}},
    {"AKeyBetweenBreaksIt", {{0, 30, 10, 1}, {0, 0, 0, 0}, {0, 30, 10, 1}}},
    {"LateThenTwoQuick", {{0, 8, 3, 1}, {2000, 8, 3, 1}, {100, 8, 3, 2}}},
};

class DoubleClickTest : public MouseReadTest,
                        public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, ASecondClickOnTheCellWithinTheIntervalCountsTwo) {
  // No click from an earlier case may be carried in, or the first step could already count 2.
  EXPECT_EQ(toolkit::LastClickCount(), 0);
  char key = 0;
  int step = 0;
  for (const ClickStep& s : GetParam().steps) {
    SCOPED_TRACE(::testing::Message() << "step " << ++step);
    if (s.pause_ms > 0) platform::Delay(s.pause_ms);
    // Columns start at 1, so x 0 is free to mark a key step.
    if (s.x == 0) {
      virt::PushText("k");
      EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdChar);
    } else {
      virt::PushClick(s.x, s.y);
      EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdMouse);
      EXPECT_EQ(toolkit::LastMouseEvent().x, s.x);
    }
    // Checked after key steps too, where the count must have gone back to 0.
    EXPECT_EQ(toolkit::LastClickCount(), s.count);
  }
}

INSTANTIATE_TEST_SUITE_P(Clicks, DoubleClickTest, ::testing::ValuesIn(DoubleClickCases),
                         CaseName<DoubleClickCase>);

// The toolkit's loops see the count too: a handler gets it with the click.
TEST_F(MouseReadTest, AHandlerIsGivenTheClicksCount) {
  std::vector<int> counts;
  const auto handler = [&](const toolkit::MouseGesture& gesture) -> toolkit::GestureKey {
    counts.push_back(gesture.clicks);
    // Answering each click with a key ends the read there, so the two clicks are taken by two
    // reads and the count has to last from one to the next.
    return platform::CharKey('c');
  };
  virt::PushClick(4, 4);
  virt::PushClick(4, 4);
  char key = 0;
  EXPECT_EQ(toolkit::ReadCommand(key, handler), toolkit::cmdChar);
  EXPECT_EQ(toolkit::ReadCommand(key, handler), toolkit::cmdChar);
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

// A wait for one key with key names written on the screen: "<enter>" in row 10 from column 10,
// "<Esc>" from column 30 and "<N>" from column 40; at the right edge "<Y>" in row 11, "<Esc>" in
// row 12 and "<Enter>" in row 13 end in column 80, and "<Y" in columns 79..80 of row 14 goes on
// with ">" in column 1 of row 15.
struct WaitCase {
  std::string_view name;
  std::function<void()> wait;
  // Queues the whole input before the wait begins.
  std::function<void()> mouse;
  char key;  // what WaitForKeyInSet gave, 0 for the other waits
  // Input still queued when the wait ends; more than 0 shows that a click ended it before the rest
  // was read.
  std::size_t input_left;
};

// Written by the waits in the table, whose lambdas capture nothing and so need a variable they can
// reach from there.
char waited_key = 0;

const WaitCase WaitCases[] = {
    {"EnterNameEndsTheWaitForEnter", toolkit::WaitForEnter, [] { virt::PushClick(16, 10); }, 0, 0},
    {"OtherClicksAreSilentInTheWaitForEnter", toolkit::WaitForEnter,
     [] {
       // None of these may end the wait: a click on "<Esc>", one on the cell just before
       // "<enter>", a wheel turn on the name, and a press and release on two different cells of
       // it. The typed Enter does.
       virt::PushClick(31, 10);
       virt::PushClick(9, 10);
       virt::PushWheel(12, 10, true);
       PushPressRelease(10, 10, 11, 10);
       virt::PushText("\r");
     },
     0, 0},
    {"EscNameEndsTheWaitForEsc", toolkit::WaitForEsc, [] { virt::PushClick(30, 10); }, 0, 0},
    {"StatusLineEscEndsTheWaitForEsc", toolkit::WaitForEsc,
     [] { virt::PushClick(StatusColumn("<Esc>-Cancel") + 9, 25); }, 0, 0},
    {"StatusLineF1IsNothingInAWait", toolkit::WaitForEsc,
     [] {
       // In a command read this click would run the help; here it is passed over and the typed Esc
       // ends the wait.
       virt::PushClick(StatusColumn("F1-Help"), 25);
       virt::PushText("\x1b");
     },
     0, 0},
    {"EnterNameDoesNotEndTheWaitForEsc", toolkit::WaitForEsc,
     [] {
       // Column 12 is on "<enter>", the wrong name for this wait. Column 34 is the ">" of "<Esc>"
       // and ends it, so the "z" stays unread.
       virt::PushClick(12, 10);
       virt::PushClick(34, 10);
       virt::PushText("z");
     },
     0, 1},
    {"LetterNameIsThatKey",
     [] {
       toolkit::WaitForKeyInSet(toolkit::KeySet{27, 'B', 'N'}, waited_key);
     },
     [] { virt::PushClick(42, 10); }, 'N', 0},
    {"EscNameInASet",
     [] {
       toolkit::WaitForKeyInSet(toolkit::KeySet{27, 'B', 'N'}, waited_key);
     },
     [] {
       // "<enter>" is passed over because 13 is not in the set; the click on "<Esc>" then gives
       // 27.
       virt::PushClick(16, 10);
       virt::PushClick(31, 10);
     },
     27, 0},
    {"LetterNameEndingInTheLastColumn",
     [] {
       toolkit::WaitForKeyInSet(toolkit::KeySet{27, 'Y', 'N'}, waited_key);
     },
     [] { virt::PushClick(80, 11); }, 'Y', 0},
    {"FirstCellOfALetterNameAtTheRightEdge",
     [] {
       toolkit::WaitForKeyInSet(toolkit::KeySet{27, 'Y', 'N'}, waited_key);
     },
     [] { virt::PushClick(78, 11); }, 'Y', 0},
    {"EscNameEndingInTheLastColumnEndsTheWaitForEsc", toolkit::WaitForEsc,
     [] { virt::PushClick(80, 12); }, 0, 0},
    {"EnterNameEndingInTheLastColumnEndsTheWaitForEnter", toolkit::WaitForEnter,
     [] { virt::PushClick(80, 13); }, 0, 0},
    {"NameCutByTheRightEdgeIsNoName",
     [] {
       toolkit::WaitForKeyInSet(toolkit::KeySet{27, 'Y', 'N'}, waited_key);
     },
     [] {
       // 'Y' is in the set, yet neither half of the broken name gives it: a name has to stand
       // whole in one row. The typed "n" ends the wait and comes back as 'N'.
       virt::PushClick(80, 14);
       virt::PushClick(1, 15);
       virt::PushText("n");
     },
     'N', 0},
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) { return out << c.name; }

class WaitClickTest : public MouseReadTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitClickTest, ClickOnTheNameOfTheAwaitedKeyIsThatKey) {
  const WaitCase& c = GetParam();
  // In lower case on purpose of the match: this spelling and the "<Enter>" in row 13 both have to
  // end a wait for Enter.
  WriteAt(10, 10, "<enter>");
  WriteAt(30, 10, "<Esc>");
  WriteAt(40, 10, "<N>");
  WriteAt(78, 11, "<Y>");
  WriteAt(76, 12, "<Esc>");
  WriteAt(74, 13, "<Enter>");
  WriteAt(79, 14, "<Y");
  WriteAt(1, 15, ">");
  // WaitForEnter and WaitForEsc give no key, so their cases expect this 0 to be still there.
  waited_key = 0;
  // Input first, then the wait, which has nothing but the queue to read from.
  c.mouse();
  c.wait();
  EXPECT_EQ(waited_key, c.key);
  EXPECT_EQ(virt::KeysLeft(), c.input_left);
  EXPECT_TRUE(virt::Tones().empty()) << "a click never beeps in a wait";
}

INSTANTIATE_TEST_SUITE_P(Clicks, WaitClickTest, ::testing::ValuesIn(WaitCases), CaseName<WaitCase>);

}  // namespace
}  // namespace velkarn::toolkit_test
