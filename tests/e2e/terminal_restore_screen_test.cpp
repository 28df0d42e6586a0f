// The user's screen after the program, on terminals with an alternate screen and without one
// (the Linux console, vt100, vt220): the cursor is shown again, and where there is no alternate
// screen to leave, the session's screen is cleared with the cursor at the top-left, so the
// shell and a run-time error's report start on a clean screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/case_names.h"

namespace velkarn::e2e {
namespace {

struct Ending {
  const char* name;
  std::function<void(PtySession&)> act;
  const char* first_row;  // what stays on row 1 afterwards: the run-time error's report
  VTermPos cursor;        // where the cursor is left, 0-based
  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

const Ending Endings[] = {
    {"Quit", [](PtySession& session) { session.Send("q"); }, "", {0, 0}},
    {"RunTimeError",
     [](PtySession& session) { session.Send("x"); },
     "Runtime error 100: test",
     {1, 0}},
    {"CtrlC", [](PtySession& session) { session.Send("\x03"); }, "", {0, 0}},
    {"SigTerm", [](PtySession& session) { kill(session.Pid(), SIGTERM); }, "", {0, 0}},
    {"SigUsr1", [](PtySession& session) { kill(session.Pid(), SIGUSR1); }, "", {0, 0}},
};

// The probe with its standard error on the terminal, as a user runs it.
Launch ProbeOn(const std::string& term) {
  Launch launch = ProbeLaunch();
  launch.term = term;
  return launch;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::string, Ending>>& info) {
  return test_support::CaseNameOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

class CursorShownAfterExit : public ::testing::TestWithParam<std::tuple<std::string, Ending>> {};

// The probe hides its cursor first, so only the restore can show it again; a terminal without
// an alternate screen keeps the cursor state of the session.
TEST_P(CursorShownAfterExit, EvenWhenTheProgramHidIt) {
  const auto& [term, ending] = GetParam();
  PtySession session(ProbeOn(term));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("h");
  ASSERT_TRUE(session.WaitFor([&] {
    return !session.CursorVisible() && session.RowText(probe_screen::KeyRow) == "keys 1 last 68";
  })) << session.Dump();

  ending.act(session);
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_FALSE(session.AltScreen());
}

INSTANTIATE_TEST_SUITE_P(TerminalsThatCanHideTheCursor, CursorShownAfterExit,
                         ::testing::Combine(::testing::Values("xterm-256color", "vt220", "linux"),
                                            ::testing::ValuesIn(Endings)),
                         CaseName);

class CleanScreenAfterExit : public ::testing::TestWithParam<std::tuple<std::string, Ending>> {};

TEST_P(CleanScreenAfterExit, WithoutAnAlternateScreen) {
  const auto& [term, ending] = GetParam();
  PtySession session(ProbeOn(term));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  ASSERT_FALSE(session.AltScreenSeen());

  ending.act(session);
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
  EXPECT_EQ(session.RowText(1), ending.first_row) << session.Dump();
  for (int y = 2; y <= 25; ++y) EXPECT_EQ(session.RowText(y), "") << session.Dump();
  // Cleared in the terminal's own colours, not in the session's last ones.
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const VTermScreenCell cell = session.Cell(x, y);
      ASSERT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << "cell " << x << "," << y;
    }
  }
  const VTermPos cursor = session.CursorPosition();
  EXPECT_EQ(cursor.row, ending.cursor.row);
  EXPECT_EQ(cursor.col, ending.cursor.col);
  EXPECT_TRUE(session.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(TerminalsWithoutAlternateScreen, CleanScreenAfterExit,
                         ::testing::Combine(::testing::Values("linux", "vt100", "vt220"),
                                            ::testing::ValuesIn(Endings)),
                         CaseName);

}  // namespace
}  // namespace velkarn::e2e
