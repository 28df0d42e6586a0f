/*
 * Runs the demo shell's welcome window and its two user procedures on the virtual screen, for both
 * displays, and checks what they draw, which keys they accept and what they leave behind. A
 * typical test paints a screen of its own, pushes keys, sets up a KeyReadRecorder and then calls
 * the procedure, which runs to its return on those keys. The recorder's snapshots, one for each
 * key read, show the window as it stood at that read. After the return the screen is compared with
 * the painted one, and the tones, colours and variables are checked.
 */
#include "shell/demo_procedures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "shell/app_variables.h"
#include "shell/menu_definitions.h"
#include "shell_fixture.h"
#include "toolkit/help/error_box.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::shell_test {
namespace {

// The window's interior: columns 6 to 75, rows 7 to 19; line k stands on row 6 + k.
constexpr int InteriorLeft = 6;
constexpr int InteriorRight = 75;
// Both end columns count: 75 - 6 + 1. The three constants have to change together.
constexpr int InteriorWidth = 70;
constexpr int Lines = 13;

// A run of characters in one colour. Each byte of the text is one screen cell, so its length is
// also the number of attributes it stands for.
struct Segment {
  std::string text;
  std::uint8_t attr;
};
using Line = std::vector<Segment>;  // from the line's first column; the rest is blank

std::uint8_t WindowColours() { return Attribute(toolkit::ItemForeColor, toolkit::HighBackColor); }
std::uint8_t InputColours(bool blink = false) {
  return Attribute(toolkit::InputForeColor, toolkit::InputBackColor, blink);
}

Line Plain(const std::string& text) { return {{text, WindowColours()}}; }

// Every cell of the interior against the lines: their characters, then blanks, in their colours.
void ExpectInterior(const Snapshot& screen, const std::vector<Line>& lines) {
  // Goes through all thirteen rows even when fewer lines are given: the rows left over must be
  // blank in the window colours, so stray text below the last line fails too.
  for (int k = 1; k <= Lines; ++k) {
    std::string text;
    std::vector<std::uint8_t> attrs;
    if (k <= static_cast<int>(lines.size())) {
      for (const Segment& segment : lines[k - 1]) {
        text += segment.text;
        attrs.insert(attrs.end(), segment.text.size(), segment.attr);
      }
    }
    // Pads to 70 columns, but would also cut a longer line there, so an expected line has to fit
    // the interior to be compared whole.
    text.resize(InteriorWidth, ' ');
    attrs.resize(InteriorWidth, WindowColours());
    std::vector<std::uint8_t> shown;
    for (int x = InteriorLeft; x <= InteriorRight; ++x) shown.push_back(screen.Attr(x, 6 + k));
    EXPECT_EQ(screen.Text(6 + k, InteriorLeft, InteriorRight), text) << "line " << k;
    EXPECT_EQ(shown, attrs) << "colours of line " << k;
  }
}

class DemoProceduresTest : public ShellTest {
 protected:
  // A screen the procedures must give back: distinct cells, a smaller output window with its
  // cursor inside, and colours of its own.
  Snapshot PrepareScreen() {
    PaintDistinctScreen();
    platform::SetOutputWindow(3, 2, 78, 24);
    platform::MoveCursor(9, 4);
    platform::CurrentColor = 0x2C;
    // Taken last, so that SameScreen later compares with the state set up here. The tests check
    // CurrentColor separately.
    return Snapshot::Take();
  }
};
SHELL_TEST_ON_BOTH_DISPLAYS(DemoProceduresTest);

TEST_P(DemoProceduresTest, WelcomeWindowShowsItsLinesAndWaitsForEnter) {
  const Snapshot before = PrepareScreen();
  virt::PushText("x\x1b\r");  // only Enter ends the wait
  KeyReadRecorder recorder;
  shell::ShowWelcome();

  // Three keys, three reads: "x" and Esc are refused with a bad beep each, which makes the two
  // beeps expected below, and Enter closes the window.
  ASSERT_EQ(recorder.at_key.size(), 3u);
  const Snapshot& shown = recorder.at_key.front();
  EXPECT_EQ(shown.Text(6, 37, 44), "Welcome!");
  EXPECT_EQ(shown.Char(5, 6), 0xDA);  // the frame's corners: columns 5 to 76, rows 6 to 20
  EXPECT_EQ(shown.Char(76, 20), 0xD9);
  const std::string blanks_28(28, ' ');
  // The leading blanks set the column: 28 of them start the text at column 6 + 28 = 34. Trailing
  // blanks change nothing, as the padding has the same colours.
  ExpectInterior(shown, {Plain(""), Plain(blanks_28 + "Kestrova Computing" + std::string(6, ' ')),
                         Plain(""), Plain(std::string(33, ' ') + "presents" + "  "), Plain(""),
                         Plain(std::string(24, ' ') + "The Corvalin"),
                         Plain(std::string(32, ' ') + "Version 1.00"), Plain(""),
                         Plain("  See readme.doc for general information"),
                         Plain("  See dresolt.doc for programming information"), Plain(""),
                         Plain("  Hit <enter> to use demo Shell")});
  // The cursor waits on the line after the last one.
  EXPECT_EQ(shown.cursor.x, InteriorLeft);
  // Twelve lines are given, so the cursor stands on the thirteenth, row 6 + 13 = 19, the last one
  // inside the frame.
  EXPECT_EQ(shown.cursor.y, 6 + Lines);

  EXPECT_EQ(virt::Tones(), BadBeeps(2));
  EXPECT_TRUE(SameScreen(Snapshot::Take(), before));
  EXPECT_EQ(platform::CurrentColor, 0x2C);
  EXPECT_EQ(shell::ProcedureWindow->Title.view(), "User Input");
}

// These lines fill all thirteen rows. The three labels are 32 characters each, so the values line
// up from column 6 + 32 = 38; only the values and the blinking last line have the input colours.
std::vector<Line> UserProcedure1Lines(const std::string& file, const std::string& as_is,
                                      const std::string& formatted) {
  return {Plain("By the way, there is an \"Auto Mode\" variable in the data"),
          Plain("entry menu which determines if \"confirm\" pops up"),
          Plain("To Toggle: Go to Data-Entry Menu, select Auto and hit <Enter>"),
          Plain(""),
          Plain("Your programs can use the global variables set in other menus..."),
          Plain(""),
          {{"    The current file selected = ", WindowColours()}, {file, InputColours()}},
          {{"                   RealVar #1 = ", WindowColours()}, {as_is, InputColours()}},
          {{"and when formatted for output = ", WindowColours()}, {formatted, InputColours()}},
          Plain(""),
          Plain("Change Values in Data Entry, and come Back, Please!"),
          Plain(""),
          {{"Hit <Esc> to Continue", InputColours(true)}}};
}

TEST_P(DemoProceduresTest, FirstUserProcedure1ShowsNoFileAndTheDefaultReal) {
  const Snapshot before = PrepareScreen();
  virt::PushText("a\r\x1b");  // only Esc ends the wait
  KeyReadRecorder recorder;
  shell::UserProcedure1();

  ASSERT_EQ(recorder.at_key.size(), 3u);
  const Snapshot& shown = recorder.at_key.front();
  EXPECT_NE(shown.Text(6).find("User Procedure #1..."), std::string::npos);
  ExpectInterior(shown,
                 UserProcedure1Lines("No File Currently Selected", "-4.6300000000E+01", "-46.30"));

  EXPECT_EQ(virt::Tones(), BadBeeps(2));
  EXPECT_TRUE(SameScreen(Snapshot::Take(), before));
  // ShowWelcome gives back the caller's 0x2C and leaves the title "User Input"; this procedure
  // leaves the window's colours and its own heading.
  EXPECT_EQ(platform::CurrentColor, WindowColours());
  EXPECT_EQ(shell::ProcedureWindow->Title.view(), "User Procedure #1...");
}

TEST_P(DemoProceduresTest, UserProcedure1ShowsTheChosenFileAndAPositiveRealWithItsBlank) {
  shell::SelectedFile = "README.TXT";
  // As is, a positive number has a blank where the minus would stand, so both forms are 17
  // characters long and the blank is in the input colours too. The formatted text has no such
  // blank, and for a number this small it takes the exponent form.
  shell::RealVar1 = 0.005;
  virt::PushText("\x1b");
  KeyReadRecorder recorder;
  shell::UserProcedure1();
  ASSERT_EQ(recorder.at_key.size(), 1u);
  ExpectInterior(recorder.at_key.front(),
                 UserProcedure1Lines("README.TXT", " 5.0000000000E-03", "5.000E-03"));
}

// One run of UserProcedure2: proc_int is what ProcInt must hold afterwards, and from_line_4 is the
// window from row 10 down at the last key read.
struct Procedure2Case {
  const char* name;
  std::string keys;  // typed at the prompt, Esc for the error box when there is one, then Esc
  std::int16_t proc_int;
  std::vector<Line> from_line_4;
  bool error_box;
  std::size_t bad_beeps;
};

std::vector<Procedure2Case> Procedure2Cases() {
  const std::string prompt = "My procedure needs an integer: ";
  // The field is five cells wide and typing replaces the old 79: "123" shows as "123  ", while
  // "32768" fills it.
  auto answered = [&](const std::string& field, const std::string& now) {
    return std::vector<Line>{{{prompt, WindowColours()}, {field, InputColours()}},
                             Plain("My procedure integer NOW = " + now),
                             Plain(""),
                             Plain("Hit <Esc> to Continue")};
  };
  // Hexadecimal input is shown in capitals, and $1F is 31. 32768 is one more than a 16-bit integer
  // holds, so it is refused like the malformed texts and 79 stays. The beep in the first case is
  // for the "x" at the closing wait, not for the number.
  return {
      {"Accepted", "123\rx\x1b", 123, answered("123  ", "123"), false, 1},
      {"Hexadecimal", "$1f\r\x1b", 31, answered("$1F  ", "31"), false, 0},
      {"LoneMinus", "-\r\x1b\x1b", 79, answered("-    ", "79"), true, 1},
      {"NotAnInteger", "1.5\r\x1b\x1b", 79, answered("1.5  ", "79"), true, 1},
      {"TooLarge", "32768\r\x1b\x1b", 79, answered("32768", "79"), true, 1},
      {"Escape",
       "\x1b\x1b",
       79,
       {{{prompt, WindowColours()}, {"What?  No input?", InputColours()}},
        Plain(""),
        Plain("My procedure integer NOW = 79"),
        Plain(""),
        Plain("Hit <Esc> to Continue")},
       false,
       0},
  };
}

TEST_P(DemoProceduresTest, UserProcedure2ReadsAnIntegerOrLeavesItAlone) {
  for (const Procedure2Case& c : Procedure2Cases()) {
    SCOPED_TRACE(c.name);
    // Each case expects to find 79, and the accepted ones leave another number, so the program is
    // started afresh every time.
    StartProgram(GetParam());
    const Snapshot before = PrepareScreen();
    virt::PushText(c.keys);
    KeyReadRecorder recorder;
    shell::UserProcedure2();
    EXPECT_EQ(virt::KeysLeft(), 0u);
    // Also guards the index size() - 2 used for the error box.
    ASSERT_GE(recorder.at_key.size(), 2u);

    // At the first key the field shows the old value in the input colours, the cursor on it.
    const Snapshot& editing = recorder.at_key.front();
    EXPECT_NE(editing.Text(6).find("User Procedure #2..."), std::string::npos);
    ExpectInterior(editing, {Plain("Your Programs can also enter vars from here"),
                             Plain(""),
                             Plain("My procedure integer WAS = 79"),
                             {{"My procedure needs an integer: ", WindowColours()},
                              {"79   ", InputColours()}}});
    EXPECT_EQ(editing.cursor.x, 37);
    EXPECT_EQ(editing.cursor.y, 10);
    EXPECT_TRUE(editing.cursor.visible);

    if (c.error_box) {
      // The last read is the Esc that ends the procedure, so the one before it is the Esc that
      // closes the error box.
      const Snapshot& error = recorder.at_key[recorder.at_key.size() - 2];
      EXPECT_EQ(error.Text(11, 6, 14), "Error # 1");
      EXPECT_EQ(error.Text(12, 6, 27), "Invalid Input, Ignored");
    }

    std::vector<Line> lines = {Plain("Your Programs can also enter vars from here"), Plain(""),
                               Plain("My procedure integer WAS = 79")};
    lines.insert(lines.end(), c.from_line_4.begin(), c.from_line_4.end());
    const Snapshot& last = recorder.at_key.back();
    ExpectInterior(last, lines);
    EXPECT_FALSE(last.cursor.visible);

    EXPECT_EQ(shell::ProcInt, c.proc_int);
    // Holds for the refused inputs as well: the error number is back at 0 once the box has been
    // shown.
    EXPECT_EQ(toolkit::ErrorNumber, 0);
    EXPECT_EQ(virt::Tones(), BadBeeps(c.bad_beeps));
    EXPECT_TRUE(SameScreen(Snapshot::Take(), before));
    EXPECT_EQ(platform::CurrentColor, WindowColours());
  }
}

TEST_P(DemoProceduresTest, UserProcedure2StartsFromTheValueItReadLast) {
  virt::PushText("-12\r\x1b");
  shell::UserProcedure2();
  ASSERT_EQ(shell::ProcInt, -12);
  // The first Esc leaves the prompt without input, the second ends the wait, so -12 must survive.
  virt::PushText("\x1b\x1b");
  // Made after the first run, so front() belongs to the second.
  KeyReadRecorder recorder;
  shell::UserProcedure2();
  ASSERT_FALSE(recorder.at_key.empty());
  const Snapshot& editing = recorder.at_key.front();
  EXPECT_EQ(editing.Text(9, InteriorLeft, InteriorRight).substr(0, 30),
            "My procedure integer WAS = -12");
  EXPECT_EQ(editing.Text(10, 37, 41), "-12  ");
  EXPECT_EQ(shell::ProcInt, -12);
}

}  // namespace
}  // namespace velkarn::shell_test
