// demoshell as a user meets it: the start-up report, the welcome window, the main screen, a
// rejected value, help pages, choosing a file, quitting, and the monochrome rendering.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/support/e2e/job_control.h"
#include "tests/support/e2e/mouse_modes.h"
#include "tests/support/e2e/shell_session.h"

namespace velkarn::e2e {
namespace {

using std::chrono_literals::operator""ms;

constexpr int Black = 0, Blue = 1, Cyan = 3, Red = 4, Magenta = 5, LightGrey = 7, Yellow = 14,
              White = 15;

constexpr const char* StatusLine =
    "<Arrows>-Move  <Enter>-Select/Change  <Esc>-Cancel  F1-Help  F10-Main Menu";

class DemoshellTest : public ::testing::Test {
 protected:
  // Starts demoshell in a fresh directory holding the help file and the given extra files.
  void Start(bool no_color = false, std::initializer_list<const char*> files = {},
             const std::string& term = "xterm-256color", bool no_mouse = false) {
    ASSERT_EQ(ShellStatus(RunHelpbuild(directory_.Path())), 0);
    for (const char* name : files) std::ofstream(directory_.Path() + "/" + name) << name;
    Launch launch = DemoshellLaunch(directory_.Path(), no_color);
    launch.term = term;
    launch.no_mouse = no_mouse;
    session_ = std::make_unique<PtySession>(launch);
  }

  // The same, run as the job of a shell with job control after the shell commands `before`:
  // the job is the shell that runs demoshell, and it stops as a whole.
  void StartUnderJobControl(const std::string& before = "") {
    ASSERT_EQ(ShellStatus(RunHelpbuild(directory_.Path())), 0);
    session_ =
        std::make_unique<PtySession>(UnderJobControl(DemoshellLaunch(directory_.Path()), before));
  }

  PtySession& Session() { return *session_; }

  // Wait for a text and then for the rest of what the program draws with it.
  bool WaitForRow(int y, std::string_view text) {
    if (!session_->WaitFor([&] { return session_->RowText(y) == text; })) return false;
    Settle(*session_);
    return true;
  }
  bool WaitForText(int x, int y, std::string_view text) {
    if (!session_->WaitFor([&] { return ShowsAt(*session_, x, y, text); })) return false;
    Settle(*session_);
    return true;
  }
  bool WaitForScreenText(std::string_view text) {
    if (!session_->WaitFor([&] { return session_->ScreenContains(text); })) return false;
    Settle(*session_);
    return true;
  }

  // From the start through the report and the welcome window to the main screen, where the
  // Execute pull-down has opened by itself.
  void ReachMainScreen() {
    ASSERT_TRUE(WaitForRow(11, "Hit <Enter> to begin...")) << Session().Dump();
    Session().Send("\r");
    ASSERT_TRUE(WaitForText(37, 6, "Welcome!")) << Session().Dump();
    Session().Send("\r");
    ASSERT_TRUE(WaitForRow(25, StatusLine)) << Session().Dump();
    ASSERT_TRUE(WaitForRow(7, "└──────────────┘")) << Session().Dump();
  }

  // Closes the Execute pull-down: the bar waits for a key.
  void BackToBar() {
    SendEsc(Session());
    ASSERT_TRUE(WaitForRow(2, "")) << Session().Dump();
  }

  // From the bar: Q, then Yes in the Quit box, after which the program ends.
  void QuitFromTheBar() {
    Session().Send("Q");
    ASSERT_TRUE(WaitForScreenText("Quit?")) << Session().Dump();
    Session().Send("\x1b[A\r");
  }

  TempDirectory directory_;
  std::unique_ptr<PtySession> session_;
};

long NumberAfter(const std::string& row, const std::string& label) {
  if (!row.starts_with(label)) return -1;
  const std::string digits = row.substr(label.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atol(digits.c_str());
}

TEST_F(DemoshellTest, StartupReportThenWelcomeWindowThenMainScreen) {
  Start();
  PtySession& session = Session();
  ASSERT_TRUE(WaitForRow(11, "Hit <Enter> to begin...")) << session.Dump();
  EXPECT_TRUE(session.AltScreen());
  for (int y : {1, 2, 3, 5}) EXPECT_EQ(session.RowText(y), "") << "row " << y;
  EXPECT_NE(session.RowText(4).find("Kestrova Computing"), std::string::npos) << session.Dump();
  const long initial = NumberAfter(session.RowText(6), "Initial Memory Available = ");
  EXPECT_EQ(session.RowText(7), "Initializing Globals...Done");
  EXPECT_EQ(session.RowText(8), "Initializing Menus...Done");
  EXPECT_EQ(session.RowText(9), "Help File Found");
  const long post = NumberAfter(session.RowText(10), "Post Init Memory = ");
  EXPECT_GT(initial, 0) << session.Dump();
  EXPECT_GT(post, 0) << session.Dump();
  EXPECT_LT(post, initial);
  // The report is written in the console's colours at entry, the last line in the screen's.
  EXPECT_TRUE(ColoursAt(session, 1, 7, 27, LightGrey, Black));
  EXPECT_TRUE(ColoursAt(session, 1, 11, 23, White, Blue));
  EXPECT_FALSE(session.CursorVisible());

  session.Send("\r");
  ASSERT_TRUE(WaitForText(37, 6, "Welcome!")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 5, 6, "┌───")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 76, 6, "┐"));
  EXPECT_TRUE(ShowsAt(session, 5, 20, "└───"));
  EXPECT_TRUE(ShowsAt(session, 76, 20, "┘"));
  const std::pair<int, std::string> lines[] = {
      {8, std::string(28, ' ') + "Kestrova Computing"},
      {10, std::string(33, ' ') + "presents"},
      {12, std::string(24, ' ') + "The Corvalin"},
      {13, std::string(32, ' ') + "Version 1.00"},
      {15, "  See readme.doc for general information"},
      {16, "  See dresolt.doc for programming information"},
      {18, "  Hit <enter> to use demo Shell"},
  };
  for (const auto& [y, text] : lines) EXPECT_TRUE(ShowsAt(session, 6, y, text)) << session.Dump();
  for (int y : {7, 9, 11, 14, 17, 19}) {
    EXPECT_TRUE(ShowsAt(session, 6, y, std::string(70, ' '))) << "row " << y;
  }
  EXPECT_TRUE(ColoursAt(session, 5, 6, 72, Yellow, Magenta));
  EXPECT_TRUE(ColoursAt(session, 6, 8, 70, White, Red));
  EXPECT_TRUE(ColoursAt(session, 1, 21, 80, White, Blue));

  // Any key but Enter only beeps.
  const int bells = session.Bells();
  session.Send("x");
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() > bells; })) << session.Dump();
  Settle(session);
  EXPECT_TRUE(ShowsAt(session, 37, 6, "Welcome!"));

  session.Send("\r");
  ASSERT_TRUE(WaitForRow(25, StatusLine)) << session.Dump();
  ASSERT_TRUE(WaitForRow(7, "└──────────────┘")) << session.Dump();
  EXPECT_EQ(session.RowText(1), "Execute      File Select  Data Entry   Quit");
  EXPECT_TRUE(ShowsAt(session, 1, 3, "│       User 1 │")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 1, 4, "│       USer 2 │"));
  EXPECT_TRUE(ShowsAt(session, 1, 5, "│    Good Beep │"));
  EXPECT_TRUE(ShowsAt(session, 1, 6, "│     Bad Beep │"));
  EXPECT_TRUE(ColoursAt(session, 1, 25, 80, Black, LightGrey));
  EXPECT_TRUE(ColoursAt(session, 1, 2, 16, Yellow, Magenta));
  // The rest of the screen is bare, in the screen's colours.
  for (int y : {8, 15, 24}) EXPECT_TRUE(ColoursAt(session, 1, y, 80, White, Blue));
  EXPECT_FALSE(session.CursorVisible());
}

TEST_F(DemoshellTest, AnIntegerOutOfRangeShowsTheErrorBoxAndKeepsTheValue) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  session.Send("D");
  ASSERT_TRUE(WaitForRow(12, "└────────────────────────────┘")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 7, 2, "Bullet-Proof Entry"));
  EXPECT_EQ(session.RowText(7), "│       Int Var          400 │");
  // Items outside the mask are drawn dark; values in the value colours.
  EXPECT_TRUE(ColoursAt(session, 6, 4, 10, Black, Cyan));
  EXPECT_TRUE(ColoursAt(session, 18, 7, 11, Yellow, Black));

  session.Send("I");
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible(); })) << session.Dump();
  session.Send("70000\r");
  ASSERT_TRUE(WaitForText(6, 12, "Invalid Input, Ignored")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 29, 10, "Error!  <esc> to resume"));
  EXPECT_TRUE(ShowsAt(session, 6, 11, "Error # 1"));
  EXPECT_TRUE(ColoursAt(session, 6, 12, 70, White, Red));
  EXPECT_TRUE(ColoursAt(session, 5, 10, 72, Yellow, Black));

  SendEsc(session);
  ASSERT_TRUE(WaitForRow(13, "")) << session.Dump();
  EXPECT_EQ(session.RowText(7), "│       Int Var          400 │") << session.Dump();
  EXPECT_EQ(session.RowText(9), "│     Auto Mode          Off │");
  EXPECT_EQ(session.RowText(10), "│      Pick Num         1000 │");
  EXPECT_EQ(session.RowText(12), "└────────────────────────────┘");
  EXPECT_TRUE(ColoursAt(session, 1, 16, 80, White, Blue));
  EXPECT_FALSE(session.CursorVisible());
}

TEST_F(DemoshellTest, HelpOnTheBarPagesForwardAndBack) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());

  const std::string first_page[] = {
      "Welcome to the Kestrova Computing Tessarune",
      "This Help utility <F1> provides information on the",
      "current choices available",
      "Select an item, and try <F1> again",
  };
  const std::string second_page[] = {
      "\"Execute\"     - Sample User executable routines",
      "\"File Select\" - Sample Pick file/Pick Color",
      "\"Data Entry\"  - Sample Data Entry",
      "\"Quit\"        - Exit to Dos",
  };
  const std::string footer = "<N> - next, <B> - back, <Esc> - Return";
  auto shows_page = [&](const std::string(&page)[4]) {
    for (int line = 0; line < 4; ++line) {
      std::string row = page[line];
      row.resize(70, ' ');
      if (!ShowsAt(session, 6, 6 + line, row)) return false;
    }
    return ShowsAt(session, 6, 10, std::string(70, ' ')) && ShowsAt(session, 6, 11, footer);
  };

  session.Send("\x1bOP");
  ASSERT_TRUE(session.WaitFor([&] { return shows_page(first_page); })) << session.Dump();
  Settle(session);
  EXPECT_TRUE(ShowsAt(session, 29, 5, "Help on Current Choices"));
  EXPECT_TRUE(ColoursAt(session, 5, 5, 72, Yellow, Magenta));
  EXPECT_TRUE(ColoursAt(session, 6, 6, 70, White, Red));

  session.Send("N");
  ASSERT_TRUE(session.WaitFor([&] { return shows_page(second_page); })) << session.Dump();
  Settle(session);
  int bells = session.Bells();
  session.Send("n");  // the last page has no link
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() > bells; })) << session.Dump();
  Settle(session);
  EXPECT_TRUE(shows_page(second_page));

  session.Send("B");
  ASSERT_TRUE(session.WaitFor([&] { return shows_page(first_page); })) << session.Dump();
  Settle(session);
  bells = session.Bells();
  session.Send("b");  // nothing to go back to
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() > bells; })) << session.Dump();
  Settle(session);
  EXPECT_TRUE(shows_page(first_page));

  SendEsc(session);
  ASSERT_TRUE(WaitForRow(6, "")) << session.Dump();
  for (int y = 2; y <= 24; ++y) EXPECT_EQ(session.RowText(y), "") << session.Dump();
  EXPECT_TRUE(ColoursAt(session, 1, 6, 80, White, Blue));
}

TEST_F(DemoshellTest, GetFileChoosesAFileOfTheWorkingDirectory) {
  Start(false, {"alpha.txt", "beta.dat", "gamma"});
  std::filesystem::create_directory(directory_.Path() + "/sub");
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  session.Send("F");
  ASSERT_TRUE(WaitForRow(8, "└────────────────────────────┘")) << session.Dump();
  EXPECT_EQ(session.RowText(5), "│      Get File              │");

  session.Send("G");
  const std::string title = "Directory of " + directory_.Path() + "/*.*";
  ASSERT_TRUE(WaitForScreenText(title)) << session.Dump();
  EXPECT_TRUE(session.ScreenContains("alpha.txt")) << session.Dump();
  EXPECT_TRUE(session.ScreenContains("beta.dat"));
  EXPECT_TRUE(session.ScreenContains("gamma"));
  EXPECT_TRUE(session.ScreenContains("sub"));
  EXPECT_TRUE(session.ScreenContains("velkarn.hlp"));
  // Five cells of 14 columns a row, the first one empty: the highlight starts there and three
  // steps right it stands on alpha.txt.
  EXPECT_TRUE(ShowsAt(session, 44, 14, "     alpha.txt")) << session.Dump();
  EXPECT_TRUE(ColoursAt(session, 2, 14, 14, White, Red)) << session.Dump();
  session.Send("\x1b[C\x1b[C\x1b[C");
  ASSERT_TRUE(session.WaitFor([&] { return ColoursAt(session, 44, 14, 14, White, Red); }))
      << session.Dump();
  Settle(session);
  EXPECT_TRUE(ColoursAt(session, 2, 14, 42, White, Cyan));
  session.Send("\r");
  ASSERT_TRUE(WaitForRow(5, "│      Get File    alpha.txt │")) << session.Dump();
  EXPECT_EQ(session.RowText(12), "") << session.Dump();
  // Choosing a file changes no directory.
  EXPECT_EQ(WorkingDirectory(ChildPid(session.Pid())), directory_.Path());
}

// In a UTF-8 locale the list shows names as they are spelt, "?" for what the screen's
// character set lacks, and the choice is shown the same way in its row.
TEST_F(DemoshellTest, GetFileShowsUtf8NamesAsTheyAreSpelt) {
  Start(false, {"café.txt", "日本語.txt"});
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  session.Send("F");
  ASSERT_TRUE(WaitForRow(8, "└────────────────────────────┘")) << session.Dump();
  session.Send("G");
  ASSERT_TRUE(WaitForScreenText("Directory of " + directory_.Path() + "/*.*")) << session.Dump();
  // The empty cell, ".", "..", then the names in byte order ("before" is the launch's file of
  // terminal modes), five cells of 14 columns a row.
  EXPECT_TRUE(ShowsAt(session, 58, 14, "      café.txt")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 16, 15, "       ???.txt")) << session.Dump();
  session.Send("\x1b[C\x1b[C\x1b[C\x1b[C");
  ASSERT_TRUE(session.WaitFor([&] { return ColoursAt(session, 58, 14, 14, White, Red); }))
      << session.Dump();
  Settle(session);
  session.Send("\r");
  ASSERT_TRUE(WaitForRow(5, "│      Get File     café.txt │")) << session.Dump();
}

TEST_F(DemoshellTest, QuitAnsweredNoStaysThenYesEndsAndRestoresTheTerminal) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());

  int bells = session.Bells();
  session.Send("Q");
  ASSERT_TRUE(WaitForScreenText("Quit?")) << session.Dump();
  EXPECT_GT(session.Bells(), bells);
  // "No" is the current answer.
  EXPECT_TRUE(ShowsAt(session, 57, 5, "┌────Quit?─────┐")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 58, 6, "          Yes "));
  EXPECT_TRUE(ShowsAt(session, 58, 7, "           No "));
  EXPECT_TRUE(ColoursAt(session, 58, 7, 14, White, Red));
  EXPECT_TRUE(ColoursAt(session, 58, 6, 10, White, Cyan));
  session.Send("\r");
  ASSERT_TRUE(WaitForRow(5, "")) << session.Dump();
  session.Pump(300ms);
  EXPECT_FALSE(session.WaitForExit(0ms).has_value());
  // The bar stays on Quit.
  EXPECT_TRUE(ShowsAt(session, 40, 1, "Quit"));
  EXPECT_EQ(BackgroundOf(session.Cell(41, 1)), Red);
  EXPECT_EQ(BackgroundOf(session.Cell(2, 1)), Cyan);

  session.Send("\r");
  ASSERT_TRUE(WaitForScreenText("Quit?")) << session.Dump();
  session.Send("\x1b[A\r");
  std::optional<int> shell = session.WaitForExit();
  ASSERT_TRUE(shell.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*shell), 0);
  EXPECT_EQ(directory_.Read("status"), "0\n");
  EXPECT_EQ(directory_.Read("where"), directory_.Path() + "\n");
  EXPECT_NE(directory_.Read("before"), "");
  EXPECT_EQ(directory_.Read("after"), directory_.Read("before"));
  EXPECT_FALSE(session.AltScreen());
  EXPECT_TRUE(session.CursorVisible());
}

// A paste at the bar, where every letter is refused: the key queue keeps as many keys as the
// PC's keyboard buffer held and drops the others with a short bell, so only the kept ones cost a
// Bad Beep and a key typed after them is answered after those few.
TEST_F(DemoshellTest, APasteAtTheBarCostsOnlyTheBadBeepsOfAFullKeyQueue) {
  using std::chrono_literals::operator""s;
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  ASSERT_EQ(BackgroundOf(session.Cell(2, 1)), Red);

  const int bells = session.Bells();
  session.Send(std::string(100, 'z'));
  // The short bell and the Bad Beeps of the fifteen kept keys.
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() - bells >= 16; }, 30s))
      << session.Bells() - bells << " bells\n"
      << session.Dump();
  session.Send("\x1b[C");
  ASSERT_TRUE(session.WaitFor([&] { return BackgroundOf(session.Cell(15, 1)) == Red; }, 30s))
      << session.Dump();
  EXPECT_EQ(BackgroundOf(session.Cell(2, 1)), Cyan);
  // Sixteen when the paste comes in one read; a read split in a few adds a bell and a key each.
  const int rung = session.Bells() - bells;
  EXPECT_GE(rung, 16);
  EXPECT_LE(rung, 24);
}

// Keys typed ahead are drawn as what they changed together: 201 Down keys written at once into
// the Execute pull-down (four items, wrapping round) cost about what one highlight move costs,
// and every one of them is used, none dropped with a bell.
TEST_F(DemoshellTest, ABurstOfDownKeysIsDrawnAsItsNetChangeWithNoKeyDropped) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  auto highlighted_row = [&] {
    for (int y = 3; y <= 6; ++y) {
      if (BackgroundOf(session.Cell(3, y)) == Red) return y;
    }
    return 0;
  };
  ASSERT_EQ(highlighted_row(), 3) << session.Dump();

  std::size_t start = session.Output().size();
  session.Send("\x1b[B");
  ASSERT_TRUE(session.WaitFor([&] { return highlighted_row() == 4; })) << session.Dump();
  Settle(session);
  const std::size_t one_move = session.Output().size() - start;

  const int bells = session.Bells();
  std::string downs;
  for (int i = 0; i < 201; ++i) downs += "\x1b[B";
  start = session.Output().size();
  session.Send(downs);
  ASSERT_TRUE(session.WaitFor([&] { return highlighted_row() == 5; })) << session.Dump();
  Settle(session);
  const std::size_t burst = session.Output().size() - start;
  EXPECT_EQ(highlighted_row(), 5) << session.Dump();
  EXPECT_EQ(session.Bells(), bells);
  // One frame, or a few should the terminal hand the burst over in pieces; not one per key.
  EXPECT_LE(burst, 3 * one_move) << burst << " bytes for the burst, " << one_move
                                 << " for one Down";
}

TEST_F(DemoshellTest, CtrlCEndsTheProgramAtOnceBehindAFullKeyQueue) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());

  const int bells = session.Bells();
  session.Send(std::string(100, 'z'));
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() - bells >= 2; })) << session.Dump();
  session.Send("\x03");
  std::optional<int> shell = session.WaitForExit();
  ASSERT_TRUE(shell.has_value()) << session.Dump();
  EXPECT_EQ(directory_.Read("status"), "130\n");
  // Not after the Bad Beeps of the keys still queued.
  EXPECT_LT(session.Bells() - bells, 16);
  EXPECT_FALSE(session.AltScreen());
}

// Every cell with its colours and attributes, and the cursor where it is shown: all that a user
// sees.
std::string Snapshot(const PtySession& session) {
  std::string cells;
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const VTermScreenCell cell = session.Cell(x, y);
      cells += std::to_string(cell.chars[0]) + "/" + std::to_string(ForegroundOf(cell)) + "/" +
               std::to_string(BackgroundOf(cell)) + "/" + std::to_string(cell.attrs.bold) +
               std::to_string(cell.attrs.underline) + std::to_string(cell.attrs.reverse) +
               std::to_string(cell.attrs.blink) + " ";
    }
    cells += "\n";
  }
  if (!session.CursorVisible()) return cells + "cursor hidden";
  const VTermPos cursor = session.CursorPosition();
  return cells + "cursor at " + std::to_string(cursor.col) + "," + std::to_string(cursor.row);
}

// Ctrl+Z at the bar stops demoshell and the shell that started it, the terminal as it was before
// the start; fg brings back the very screen it left, and the program goes on to its end.
TEST_F(DemoshellTest, CtrlZSuspendsAndFgBringsBackTheSameScreen) {
  StartUnderJobControl();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  Settle(session);
  const std::string shown = Snapshot(session);
  const int bells = session.Bells();
  const pid_t script = ChildPid(session.Pid());
  const pid_t demoshell = ChildPid(script);
  ASSERT_GT(demoshell, 0);

  session.Send("\x1a");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.ScreenContains(StoppedLine("TSTP")) && !session.AltScreen();
  })) << session.Dump();
  EXPECT_EQ(ProcessState(demoshell), 'T');
  EXPECT_EQ(ProcessState(script), 'T');
  EXPECT_TRUE(SameModes(session.Modes(), session.InitialModes()))
      << "while stopped: " << DescribeModes(session.Modes()) << "\n"
      << "at the start:  " << DescribeModes(session.InitialModes());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);

  session.SpoilAlternateScreen();
  session.Send("\r");  // the shell's fg
  ASSERT_TRUE(session.WaitFor([&] { return session.AltScreen() && Snapshot(session) == shown; }))
      << session.Dump();
  Settle(session);
  EXPECT_EQ(Snapshot(session), shown) << session.Dump();
  EXPECT_EQ(session.Bells(), bells);
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_DRAG);

  ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
  std::optional<int> shell = session.WaitForExit();
  ASSERT_TRUE(shell.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*shell), 0);
  EXPECT_EQ(directory_.Read("status"), "0\n");
  EXPECT_EQ(directory_.Read("after"), directory_.Read("before"));
}

// Alt with a letter comes as Esc and the letter at once: a key demoshell does not use, so a Bad
// Beep and nothing else; neither the Esc that closes a pull-down nor the letter that opens an
// entry of the bar. An Esc by itself is still Esc.
TEST_F(DemoshellTest, AltLetterBeepsAndIsNeitherEscNorTheLetter) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();

  int bells = session.Bells();
  session.Send("\x1bx");
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() > bells; })) << session.Dump();
  Settle(session);
  EXPECT_EQ(session.Bells(), bells + 1);
  EXPECT_EQ(session.RowText(7), "└──────────────┘") << session.Dump();

  ASSERT_NO_FATAL_FAILURE(BackToBar());
  // At the bar Esc beeps too, but Q after it would open the Quit box. F12 is as unused.
  for (const char* bytes : {"\x1bq", "\x1b[24~"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    bells = session.Bells();
    session.Send(bytes);
    ASSERT_TRUE(session.WaitFor([&] { return session.Bells() > bells; })) << session.Dump();
    session.Pump(300ms);
    EXPECT_EQ(session.Bells(), bells + 1);
    EXPECT_FALSE(session.ScreenContains("Quit?")) << session.Dump();
    EXPECT_EQ(session.RowText(2), "") << session.Dump();
  }

  ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
  std::optional<int> shell = session.WaitForExit();
  ASSERT_TRUE(shell.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*shell), 0);
}

// With the terminal's suspend character undefined, Ctrl+Z is the key it always was: a beep at
// the bar, its glyph in a field.
TEST_F(DemoshellTest, WithoutASuspendCharacterCtrlZBeepsAtTheBarAndIsTypedInAField) {
  StartUnderJobControl("stty susp undef");
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  const pid_t demoshell = ChildPid(ChildPid(session.Pid()));
  ASSERT_GT(demoshell, 0);

  const int bells = session.Bells();
  session.Send("\x1a");
  ASSERT_TRUE(session.WaitFor([&] { return session.Bells() > bells; })) << session.Dump();
  EXPECT_NE(ProcessState(demoshell), 'T');
  EXPECT_TRUE(session.AltScreen());

  session.Send("F");
  ASSERT_TRUE(WaitForScreenText("File Pick-List Example")) << session.Dump();
  session.Send("S");
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible(); })) << session.Dump();
  session.Send("\x1a"
               "a\r");
  ASSERT_TRUE(WaitForRow(4, "│   Search Mask           →A │")) << session.Dump();
  EXPECT_FALSE(session.ScreenContains(StoppedLine("TSTP")));

  SendEsc(session);
  ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
  std::optional<int> shell = session.WaitForExit();
  ASSERT_TRUE(shell.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*shell), 0);
}

// A typed character the screen cannot show (a euro sign: code page 437 has none) is no key, and
// the terminal rings its bell for it; the letters around it are typed as always.
TEST_F(DemoshellTest, AEuroSignTypedInAFieldRingsTheBellAndTheLettersAroundItStay) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  session.Send("F");
  ASSERT_TRUE(WaitForScreenText("File Pick-List Example")) << session.Dump();
  session.Send("S");
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible(); })) << session.Dump();
  const int bells = session.Bells();
  session.Send("a\xe2\x82\xac"
               "b\r");
  ASSERT_TRUE(WaitForRow(4, "│   Search Mask           AB │")) << session.Dump();
  EXPECT_EQ(session.Bells() - bells, 1) << session.Dump();

  SendEsc(session);
  ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
}

// Without an alternate screen, Quit's cleared screen is what the shell comes back to: nothing of
// the bar, the Quit box or the status line stays, and the prompt starts at the top-left.
class QuitWithoutAlternateScreenTest : public DemoshellTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(QuitWithoutAlternateScreenTest, LeavesABlankScreenWithTheCursorAtTheTopLeft) {
  Start(false, {}, GetParam());
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
  EXPECT_EQ(directory_.Read("status"), "0\n");
  EXPECT_FALSE(session.AltScreenSeen());
  EXPECT_FALSE(HasMouseModeBytes(session.Output()));
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(session.RowText(y), "") << session.Dump();
  const VTermPos cursor = session.CursorPosition();
  EXPECT_EQ(cursor.row, 0);
  EXPECT_EQ(cursor.col, 0);
  EXPECT_TRUE(session.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Terminals, QuitWithoutAlternateScreenTest,
                         ::testing::Values("linux", "vt100", "vt220"),
                         [](const auto& info) { return std::string(info.param); });

// Mouse reports are asked for from the start and turned off however the program ends: by Quit,
// Ctrl+C or a signal.
class DemoshellMouseModesTest : public DemoshellTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(DemoshellMouseModesTest, OnFromTheStartAndOffAtTheEnd) {
  Start();
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "1000 1002 1006");
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_DRAG);

  const std::string way = GetParam();
  std::string status;
  if (way == "Quit") {
    ASSERT_NO_FATAL_FAILURE(BackToBar());
    ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
    status = "0\n";
  } else if (way == "CtrlC") {
    session.Send("\x03");
    status = "130\n";
  } else {
    ASSERT_GT(ChildPid(session.Pid()), 0);
    kill(ChildPid(session.Pid()), SIGTERM);
    status = "143\n";
  }
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
  EXPECT_EQ(directory_.Read("status"), status);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, DemoshellMouseModesTest,
                         ::testing::Values("Quit", "CtrlC", "SigTerm"),
                         [](const auto& info) { return std::string(info.param); });

// A session by mouse: the start-up's and the welcome window's <Enter> clicked, Data Entry opened
// from the bar and Int Var edited by clicking them, the bar's Quit and the box's Yes clicked.
// Only the new value is typed.
TEST_F(DemoshellTest, AWholeSessionByMouseEndsWithStatusZero) {
  Start();
  PtySession& session = Session();
  ASSERT_TRUE(WaitForRow(11, "Hit <Enter> to begin...")) << session.Dump();
  session.Send(SgrClick(5, 11));
  ASSERT_TRUE(WaitForText(37, 6, "Welcome!")) << session.Dump();
  ASSERT_TRUE(ShowsAt(session, 12, 18, "<enter>")) << session.Dump();
  session.Send(SgrClick(18, 18));
  ASSERT_TRUE(WaitForRow(25, StatusLine)) << session.Dump();
  ASSERT_TRUE(WaitForRow(7, "└──────────────┘")) << session.Dump();

  // Data Entry on the bar while the Execute pull-down is open.
  ASSERT_TRUE(ShowsAt(session, 27, 1, "Data Entry"));
  session.Send(SgrClick(30, 1));
  ASSERT_TRUE(WaitForRow(12, "└────────────────────────────┘")) << session.Dump();
  EXPECT_TRUE(ShowsAt(session, 7, 2, "Bullet-Proof Entry"));
  EXPECT_EQ(session.RowText(7), "│       Int Var          400 │");

  session.Send(SgrClick(12, 7));
  ASSERT_TRUE(session.WaitFor([&] { return session.CursorVisible(); })) << session.Dump();
  session.Send("42\r");
  ASSERT_TRUE(session.WaitFor([&] { return !session.CursorVisible(); })) << session.Dump();
  ASSERT_TRUE(WaitForRow(7, "│       Int Var           42 │")) << session.Dump();

  ASSERT_TRUE(ShowsAt(session, 40, 1, "Quit"));
  session.Send(SgrClick(41, 1));
  ASSERT_TRUE(WaitForScreenText("Quit?")) << session.Dump();
  ASSERT_TRUE(ShowsAt(session, 68, 6, "Yes")) << session.Dump();
  session.Send(SgrClick(69, 6));
  std::optional<int> shell = session.WaitForExit();
  ASSERT_TRUE(shell.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*shell), 0);
  EXPECT_EQ(directory_.Read("status"), "0\n");
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");
}

// With VELKARN_NO_MOUSE set, a whole session writes not one mouse byte.
TEST_F(DemoshellTest, WithTheNoMouseVariableNoMouseByteIsWritten) {
  Start(false, {}, "xterm-256color", true);
  ASSERT_NO_FATAL_FAILURE(ReachMainScreen());
  PtySession& session = Session();
  ASSERT_NO_FATAL_FAILURE(BackToBar());
  ASSERT_NO_FATAL_FAILURE(QuitFromTheBar());
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
  EXPECT_EQ(directory_.Read("status"), "0\n");
  EXPECT_FALSE(HasMouseModeBytes(session.Output()));
  EXPECT_FALSE(session.MouseTrackingSeen());
}

// A terminal type that terminfo does not know is named in the refusal with its control bytes
// escaped, so it cannot change the user's terminal, and nothing goes to the terminal itself.
TEST(DemoshellRefusalTest, AnUnknownTerminalTypeIsShownWithItsControlBytesEscaped) {
  const struct {
    const char* term;
    const char* shown;
  } cases[] = {
      {"\x1b[31mred", "\\x1b[31mred"},
      // clang-format off
      {"\x9b" "31mcsi", "\\x9b31mcsi"},
      {"\xc2\x9b" "31mutf8", "\\xc2\\x9b31mutf8"},
      // clang-format on
      {"bell\a", "bell\\x07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TempDirectory directory;
    Launch launch;
    launch.argv = {"/bin/sh", "-c", "exec \"$0\" 2> err", DEMOSHELL_PATH};
    launch.directory = directory.Path();
    launch.term = c.term;
    PtySession session(launch);
    std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the program waited";
    EXPECT_TRUE(EndedAs(*status, ExitsWith(1)));
    const std::string error = directory.Read("err");
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    EXPECT_EQ(error,
              std::string("demoshell: terminal type '") + c.shown + "' is not known to terminfo\n");
    EXPECT_EQ(session.Output(), "");
  }
}

// Whether every cell of columns x..x+width-1 of row y is in the terminal's own colours with the
// given attributes.
::testing::AssertionResult MonochromeAt(const PtySession& session, int x, int y, int width,
                                        bool reverse, bool bold) {
  for (int column = x; column < x + width; ++column) {
    const VTermScreenCell cell = session.Cell(column, y);
    if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ||
        bool(cell.attrs.reverse) != reverse || bool(cell.attrs.bold) != bold) {
      return ::testing::AssertionFailure()
             << "cell " << column << "," << y << ": reverse " << cell.attrs.reverse << " bold "
             << cell.attrs.bold << " default colours "
             << (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    }
  }
  return ::testing::AssertionSuccess();
}

// NO_COLOR, and a terminal with colours but without the strings that set them: the program is
// told it has a monochrome adapter exactly when the cells are drawn as one.
TEST_F(DemoshellTest, MonochromeShowsTheMonochromeScheme) {
  const struct {
    const char* what;
    bool no_color;
    const char* term;
  } cases[] = {{"NO_COLOR", true, "xterm-256color"}, {"no colour strings", false, "qansi"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.no_color, {}, c.term);
    PtySession& session = Session();
    ASSERT_TRUE(WaitForRow(11, "Hit <Enter> to begin...")) << session.Dump();
    EXPECT_TRUE(MonochromeAt(session, 1, 7, 27, false, false));
    EXPECT_TRUE(MonochromeAt(session, 1, 11, 23, false, true));
    session.Send("\r");
    ASSERT_TRUE(WaitForText(37, 6, "Welcome!")) << session.Dump();
    EXPECT_TRUE(MonochromeAt(session, 5, 6, 72, true, false));
    EXPECT_TRUE(MonochromeAt(session, 6, 8, 70, true, true));
    session.Send("\r");
    ASSERT_TRUE(WaitForRow(25, StatusLine)) << session.Dump();
    ASSERT_TRUE(WaitForRow(7, "└──────────────┘")) << session.Dump();

    EXPECT_TRUE(MonochromeAt(session, 1, 25, 80, true, false));
    EXPECT_TRUE(MonochromeAt(session, 1, 2, 16, true, false));  // frame
    EXPECT_TRUE(MonochromeAt(session, 2, 3, 14, true, false));  // the current item
    EXPECT_TRUE(MonochromeAt(session, 2, 4, 7, false, true));   // another item
    EXPECT_TRUE(MonochromeAt(session, 1, 3, 1, true, false));

    ASSERT_NO_FATAL_FAILURE(BackToBar());
    session.Send("D");
    ASSERT_TRUE(WaitForRow(12, "└────────────────────────────┘")) << session.Dump();
    EXPECT_TRUE(MonochromeAt(session, 7, 2, 18, true, false));   // title on the frame
    EXPECT_TRUE(MonochromeAt(session, 17, 7, 12, false, true));  // a value
    EXPECT_TRUE(MonochromeAt(session, 2, 4, 14, false, false));  // an item outside the mask
    EXPECT_TRUE(MonochromeAt(session, 2, 5, 14, false, true));   // one inside it
    // The rows keep the colour names although the values are not shown in colour.
    SendEsc(session);
    ASSERT_TRUE(WaitForRow(2, "")) << session.Dump();
    session.Send("F");
    ASSERT_TRUE(WaitForRow(8, "└────────────────────────────┘")) << session.Dump();
    EXPECT_EQ(session.RowText(6), "│      Fg Color       Yellow │");
    EXPECT_EQ(session.RowText(7), "│      Bg Color        Black │");
    EXPECT_TRUE(MonochromeAt(session, 17, 6, 12, false, true));
    session_.reset();
  }
}

// A velkarn.hlp that is no regular file is no help file: start-up looks on (the root
// directory has none either) and asks for the help file's directory at once, instead of
// waiting in an open that never ends (a FIFO) or ending with run-time error 5 (a directory).
TEST_F(DemoshellTest, AHelpFileNameThatIsNoRegularFileLeadsToThePrompt) {
  ASSERT_FALSE(std::filesystem::exists("/velkarn.hlp")) << "this machine has a help file at /";
  struct Odd {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Odd odd_entries[] = {
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
  };
  constexpr std::chrono::milliseconds GenerousPatience{30000};
  for (const Odd& odd : odd_entries) {
    SCOPED_TRACE(odd.what);
    TempDirectory directory;
    ASSERT_NO_FATAL_FAILURE(odd.make(directory.Path() + "/velkarn.hlp"));
    session_ = std::make_unique<PtySession>(DemoshellLaunch(directory.Path()));
    PtySession& session = Session();
    ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Help file NOT found..."); },
                                GenerousPatience))
        << session.Dump();
    EXPECT_TRUE(session.ScreenContains("New path, (<esc> to stop trying):")) << session.Dump();
    SendEsc(session);
    ASSERT_TRUE(WaitForRow(11, "Hit <Enter> to begin...")) << session.Dump();
    EXPECT_EQ(session.RowText(9), "Help File NOT Found") << session.Dump();
    session_.reset();
  }
}

}  // namespace
}  // namespace velkarn::e2e
