/*
 * Feeds scripted keys, clicks and pauses to the toolkit's command reads and checks everything a
 * read leaves behind: the command returned, the character in `key`, the ExtendedKey flag and
 * LastKey. Most tests run a table, queueing the input of a row before the read that takes it.
 * Input, clock, tones and screen belong to the virt back end, so pauses are checked against its
 * clock, and a read that finds the queue empty throws KeysExhausted instead of hanging. The later
 * tests cover F1, which opens the help inside a read, and the menu globals a read must leave
 * alone.
 */
#include "toolkit/screen/read_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/help/help_viewer.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

class ReadCommandTest : public ToolkitTest {};

struct ExtendedCase {
  std::uint8_t scan_code;
  KeyCommand command;
};

TEST_F(ReadCommandTest, ExtendedKeysOfTheTable) {
  // The extended keys with a command of their own. `key` is '*' for all of them, so a caller tells
  // them apart by the command.
  const ExtendedCase table[] = {
      {0x4B, cmdLeft}, {0x4D, cmdRight}, {0x48, cmdUp},        {0x50, cmdDown},     {0x47, cmdHome},
      {0x4F, cmdEnd},  {0x49, cmdPgUp},  {0x51, cmdPgDn},      {0x3C, cmdF2},       {0x3D, cmdF3},
      {0x3E, cmdF4},   {0x3F, cmdF5},    {0x40, cmdF6},        {0x41, cmdF7},       {0x42, cmdF8},
      {0x43, cmdF9},   {0x44, cmdF10},   {0x74, cmdCtrlRight}, {0x73, cmdCtrlLeft}, {0x52, cmdIns},
      {0x53, cmdDel},
  };
  for (const ExtendedCase& c : table) {
    virt::PushExtended(c.scan_code);
    char key = 0;
    EXPECT_EQ(ReadCommand(key), c.command) << "scan code " << std::hex << int(c.scan_code);
    EXPECT_EQ(key, '*');
    EXPECT_TRUE(ExtendedKey);
  }
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

struct CharacterCase {
  char typed;
  KeyCommand command;
  char key;
};

TEST_F(ReadCommandTest, OrdinaryKeys) {
  // Besides Backspace, Enter and Esc, just '4', '6', '+' and '-' have their own commands here; '5'
  // and '*' are plain characters. A typed '*' gives the same `key` as an extended key, and
  // ExtendedKey is what separates the two.
  const CharacterCase table[] = {
      {8, cmdBackspace, 8},      {13, cmdEnter, 13},    {27, cmdEsc, 27},
      {'4', cmdDigit4, '4'},     {'6', cmdDigit6, '6'}, {'+', cmdPlus, '+'},
      {'-', cmdMinus, '-'},      {'a', cmdChar, 'A'},   {'z', cmdChar, 'Z'},
      {'Q', cmdChar, 'Q'},       {'5', cmdChar, '5'},   {'*', cmdChar, '*'},
      {' ', cmdChar, ' '},       {9, cmdChar, 9},       {'{', cmdChar, '{'},
      {'\x84', cmdChar, '\x84'},  // an accented letter stays as it is
  };
  for (const CharacterCase& c : table) {
    // The length is given because a single char has no terminating zero.
    virt::PushText(std::string_view(&c.typed, 1));
    // Set the wrong way round first, so the check below shows that the read clears it.
    ExtendedKey = true;
    char key = 0;
    EXPECT_EQ(ReadCommand(key), c.command) << "character " << int(c.typed);
    EXPECT_EQ(key, c.key) << "character " << int(c.typed);
    EXPECT_FALSE(ExtendedKey);
  }
}

// AsTyped keeps a letter's case and changes nothing else: the command, ExtendedKey and every
// other character come back as without it, with and without a gesture handler.
TEST_F(ReadCommandTest, AsTypedKeepsTheLettersCase) {
  struct Case {
    char typed;
    KeyCommand command;
    char upper;     // `key` by default
    char as_typed;  // `key` with AsTyped
  };
  const Case table[] = {
      {'a', cmdChar, 'A', 'a'}, {'z', cmdChar, 'Z', 'z'},   {'Q', cmdChar, 'Q', 'Q'},
      {'5', cmdChar, '5', '5'}, {'4', cmdDigit4, '4', '4'}, {13, cmdEnter, 13, 13},
      {27, cmdEsc, 27, 27},     {8, cmdBackspace, 8, 8},    {'\x84', cmdChar, '\x84', '\x84'},
  };
  // Nothing but keys is queued, so this is not called; it is there to select the reads that take a
  // handler.
  const auto no_gesture = [](const MouseGesture&) -> GestureKey { return std::nullopt; };
  for (const Case& c : table) {
    SCOPED_TRACE(int(c.typed));
    const std::string_view typed(&c.typed, 1);
    char key = 0;
    // The character is queued anew for each of the five reads: default, Upper, AsTyped, and with a
    // handler both AsTyped and default.
    virt::PushText(typed);
    EXPECT_EQ(ReadCommand(key), c.command);
    EXPECT_EQ(key, c.upper);
    virt::PushText(typed);
    EXPECT_EQ(ReadCommand(key, LetterCase::Upper), c.command);
    EXPECT_EQ(key, c.upper);
    virt::PushText(typed);
    EXPECT_EQ(ReadCommand(key, LetterCase::AsTyped), c.command);
    EXPECT_EQ(key, c.as_typed);
    EXPECT_FALSE(ExtendedKey);
    virt::PushText(typed);
    EXPECT_EQ(ReadCommand(key, no_gesture, LetterCase::AsTyped), c.command);
    EXPECT_EQ(key, c.as_typed);
    virt::PushText(typed);
    EXPECT_EQ(ReadCommand(key, no_gesture), c.command);
    EXPECT_EQ(key, c.upper);
  }
  // AsTyped does not reach extended keys: `key` is still '*', not the scan code.
  virt::PushExtended(0x4B);
  char key = 0;
  EXPECT_EQ(ReadCommand(key, LetterCase::AsTyped), cmdLeft);
  EXPECT_EQ(key, '*');
  EXPECT_TRUE(ExtendedKey);
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(ReadCommandTest, ExtendedKeyOutsideTheTableIsNoCommand) {
  // 0x0D equals the character code of Enter, but as a scan code it must not be read as Enter.
  for (std::uint8_t scan_code : {std::uint8_t{0x85}, std::uint8_t{0x54}, std::uint8_t{0x1E},
                                 std::uint8_t{0x04}, std::uint8_t{0x1C}, std::uint8_t{0x0D}}) {
    virt::PushExtended(scan_code);
    char key = 0;
    EXPECT_EQ(ReadCommand(key), cmdNone) << std::hex << int(scan_code);
    EXPECT_EQ(key, '*');
    EXPECT_TRUE(ExtendedKey);
  }
}

// LastKey tells every key apart, those without a command of their own too, and gives an
// ordinary key as typed whatever `key` was made of it.
TEST_F(ReadCommandTest, LastKeySaysWhichKeyItWas) {
  namespace scan = platform::scan;
  // The first eight rows share cmdNone and '*', so LastKey is all that tells those keys apart.
  const struct {
    const char* name;
    platform::PcKey typed;
    KeyCommand command;
    char key;
  } table[] = {
      {"F12", platform::ExtendedKey(scan::F12), cmdNone, '*'},
      {"F11", platform::ExtendedKey(0x85), cmdNone, '*'},
      {"Shift+Tab", platform::ExtendedKey(0x0F), cmdNone, '*'},
      {"Alt+X", platform::ExtendedKey(scan::AltX), cmdNone, '*'},
      {"Alt+A", platform::ExtendedKey(0x1E), cmdNone, '*'},
      {"Ctrl+F5", platform::ExtendedKey(scan::CtrlF1 + 4), cmdNone, '*'},
      {"Shift+F12", platform::ExtendedKey(0x88), cmdNone, '*'},
      {"Alt+Del", platform::ExtendedKey(0xA3), cmdNone, '*'},
      {"Left", platform::ExtendedKey(scan::Left), cmdLeft, '*'},
      {"Del", platform::ExtendedKey(scan::Del), cmdDel, '*'},
      {"a", platform::CharKey('a'), cmdChar, 'A'},
      {"Esc", platform::CharKey(27), cmdEsc, 27},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    virt::PushKey(c.typed);
    char key = 0;
    EXPECT_EQ(ReadCommand(key), c.command);
    EXPECT_EQ(key, c.key);
    // For the "a" row this is 'a' while `key` is 'A': the change of case does not touch LastKey.
    EXPECT_EQ(LastKey(), c.typed);
    // A PcKey with character 0 is an extended key, and the flag must agree with it.
    EXPECT_EQ(ExtendedKey, c.typed.ch == 0);
  }
}

// A key a gesture handler answers with is the key read; a gesture that comes back as cmdMouse
// is no key.
TEST_F(ReadCommandTest, LastKeyAfterGestures) {
  char key = 0;
  virt::PushClick(30, 10);
  const auto as_f12 = [](const MouseGesture&) -> GestureKey {
    return platform::ExtendedKey(platform::scan::F12);
  };
  // F12 has no command, so the read returns cmdNone rather than going on; a handler's key ends the
  // read even then.
  EXPECT_EQ(ReadCommand(key, as_f12), cmdNone);
  EXPECT_EQ(LastKey(), platform::ExtendedKey(platform::scan::F12));
  virt::PushClick(30, 10);
  EXPECT_EQ(ReadCommandOrMouse(key), cmdMouse);
  // The F12 of the read before must be gone, or a caller would take the gesture for that key.
  EXPECT_EQ(LastKey(), (platform::PcKey{0, 0}));
}

// A key that comes within the limit is read as ReadCommand reads it; once the limit passes with
// nothing typed the read gives cmdTimeOut and no key.
TEST_F(ReadCommandTest, ReadCommandWithinTimesOutOrGivesTheKey) {
  const struct {
    const char* name;
    unsigned pause;
    platform::PcKey typed;
    unsigned limit;
    KeyCommand command;
    char key;
    // Clock reading when the read returns: the pause if the key came in time, otherwise the limit.
    std::uint64_t waited;
  } table[] = {
      {"in time", 300, platform::CharKey('q'), 500, cmdChar, 'Q', 300},
      {"at the limit", 500, platform::CharKey(27), 500, cmdEsc, 27, 500},
      {"extended key", 0, platform::ExtendedKey(platform::scan::F12), 10, cmdNone, '*', 0},
      {"too late", 501, platform::CharKey('q'), 500, cmdTimeOut, 0, 500},
      {"no limit to speak of", 1, platform::CharKey(13), 0, cmdTimeOut, 0, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // Puts the clock back to 0 and empties the queue, so `waited` can be compared with the clock
    // directly.
    virt::Reset();
    virt::PushPause(c.pause);
    virt::PushKey(c.typed);
    ExtendedKey = true;
    char key = 'x';
    EXPECT_EQ(ReadCommandWithin(key, c.limit), c.command);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(virt::NowMs(), c.waited);
    // The F12 row is the one with cmdNone and the one extended key here, so the flag must be false
    // for all other rows, timeouts included.
    EXPECT_EQ(ExtendedKey, c.command == cmdNone);
    if (c.command == cmdTimeOut) {
      EXPECT_EQ(LastKey(), (platform::PcKey{0, 0}));
      ReadCommand(key);  // the key is still there, read in the end
      EXPECT_EQ(LastKey(), c.typed);
    }
  }
}

// Without a help file, F1 shows the notice until Esc; then the next key is read. F1 inside
// the help window is an unwanted key there (its two bytes beep), never a second window.
TEST_F(ReadCommandTest, F1ShowsHelpAndTheNextKeyIsReturned) {
  DefineStandardWindows();
  HelpNumber = 7;
  PaintDistinctScreen();
  const ScreenState before = ScreenState::Take();
  virt::PushExtended(platform::scan::F1);
  char key = 0;
  // With F1 as the whole input, the help window finds no Esc and the throw leaves it open, which
  // lets the notice be read off the screen.
  EXPECT_THROW(ReadCommand(key), virt::KeysExhausted);
  EXPECT_EQ(virt::RowBytes(6).substr(5, 45), "Help file was not found upon initialization..");
  EXPECT_EQ(virt::RowBytes(7).substr(5, 15), "Help number = 7");

  // Starts over, since the throw left the help window on the screen. The same paint is then
  // repeated, so `before` still fits.
  SetUp();
  DefineStandardWindows();
  HelpNumber = 7;
  PaintDistinctScreen();
  virt::PushExtended(platform::scan::F1);
  // The second F1 arrives inside the help and makes the two beeps; the Esc closes the window. The
  // third F1 opens the help again within the same ReadCommand, the next Esc closes it, "x" is
  // returned and "y" stays queued.
  virt::PushExtended(platform::scan::F1);
  virt::PushText("\x1b");
  virt::PushExtended(platform::scan::F1);
  virt::PushText("\x1bxy");
  EXPECT_EQ(ReadCommand(key), cmdChar);
  EXPECT_EQ(key, 'X');
  EXPECT_FALSE(ExtendedKey);
  EXPECT_EQ(HelpNumber, 7);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
  EXPECT_EQ(virt::KeysLeft(), 1u);
  EXPECT_EQ(virt::Tones(), BadBeeps(2));

  virt::PushExtended(platform::scan::F1);
  virt::PushText("\x1b");
  virt::PushExtended(platform::scan::Up);
  // The queue now holds "y", F1, Esc and Up. This read takes the "y"; the next one shows the help,
  // lets Esc close it and returns Up.
  EXPECT_EQ(ReadCommand(key), cmdChar);  // the "y" typed before
  EXPECT_EQ(ReadCommand(key), cmdUp);
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

TEST_F(ReadCommandTest, LeavesTheMenuGlobalsAlone) {
  // Values that differ from the Esc read below, so a read that stored its command in either global
  // would show.
  PendingCommand = cmdEnter;
  LastCommand = cmdDown;
  BackToMain = true;
  virt::PushText("\x1b");
  char key = 0;
  EXPECT_EQ(ReadCommand(key), cmdEsc);
  EXPECT_EQ(PendingCommand, cmdEnter);
  EXPECT_EQ(LastCommand, cmdDown);
  EXPECT_TRUE(BackToMain);
}

TEST_F(ReadCommandTest, ClearPendingCommandEmptiesIt) {
  // Needs a command in place first; otherwise the check would pass without any clearing.
  PendingCommand = cmdRight;
  ClearPendingCommand();
  EXPECT_EQ(PendingCommand, cmdNone);
}

}  // namespace
}  // namespace velkarn::toolkit_test
