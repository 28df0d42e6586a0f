// The mouse on the real terminal: reports asked for at the start where the terminal has a mouse
// and never where it has none or VELKARN_NO_MOUSE says no; off while the terminal is too small
// and while the program is stopped; a report the terminal sends reaches the program as one event
// at its screen cell, and one in the margins of a larger terminal not at all.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/e2e/job_control.h"
#include "tests/support/e2e/mouse_modes.h"

namespace velkarn::e2e {
namespace {

using std::chrono_literals::operator""ms;

bool RecentIs(const PtySession& session, const std::string& recent, ScreenOrigin origin = {}) {
  return ScreenRowText(session, probe_screen::RecentRow, origin) == "recent " + recent;
}

TEST(MouseModesTest, AskedForAtTheStartAndGivenBackAtQuit) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_DRAG);
  EXPECT_NE(session.Output().find(MouseModesOn), std::string::npos);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "1000 1002 1006");

  session.Send("q");
  ASSERT_TRUE(session.WaitForExit().has_value());
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");
}

// Where the terminal has no mouse, or the variable turns it off, not one mouse byte is written.
TEST(MouseModesTest, NoMouseByteWithoutAMouseOrWithTheVariableSet) {
  const struct {
    const char* term;
    bool no_mouse;
  } cases[] = {{"xterm-256color", true}, {"tmux-256color", true}, {"linux", false},
               {"vt220", false},         {"vt100", false},        {"ansi", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.term << (c.no_mouse ? " with VELKARN_NO_MOUSE=1" : ""));
    Launch launch = ProbeLaunch();
    launch.term = c.term;
    launch.no_mouse = c.no_mouse;
    PtySession session(launch);
    ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
    // A report a terminal sends anyway is still read as one, never taken for keys.
    session.Send(SgrClick(10, 5) + "a");
    ASSERT_TRUE(session.WaitFor([&] { return RecentIs(session, "PL@10,5 RL@10,5 61"); }))
        << session.Dump();
    session.Send("q");
    ASSERT_TRUE(session.WaitForExit().has_value());
    EXPECT_FALSE(HasMouseModeBytes(session.Output()));
    EXPECT_FALSE(session.MouseTrackingSeen());
  }
}

TEST(MouseEventsTest, ReportsReachTheProgramInOrderWithTheKeys) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send(SgrReport(0, 10, 5) + SgrReport(32, 11, 5) + SgrReport(0, 11, 5, true) + "a" +
               SgrReport(65, 1, 25) + SgrReport(64, 1, 25) + SgrReport(22, 80, 1) + "\x1b[A");
  ASSERT_TRUE(session.WaitFor([&] {
    return RecentIs(session, "PL@10,5 DL@11,5 RL@11,5 61 W-@1,25 U-@1,25 PR@80,1+S+C 00 48");
  })) << session.Dump();
  EXPECT_EQ(session.RowText(probe_screen::KeyRow), "keys 8 last 00 48");
}

// The probe in a 120 x 40 terminal, where the screen stands at columns 21..100 of rows 8..32.
Launch LargerTerminalLaunch() {
  Launch launch = ProbeLaunch();
  launch.columns = 120;
  launch.rows = 40;
  return launch;
}
constexpr ScreenOrigin LargerTerminalOrigin{20, 7};

// In a larger terminal the screen stands in the middle: a report is taken at the screen's cell,
// and one beside the screen is no event at all.
TEST(MouseEventsTest, InALargerTerminalOnlyReportsOnTheScreenCountAtTheirScreenCell) {
  const ScreenOrigin origin = LargerTerminalOrigin;
  PtySession session(LargerTerminalLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session, origin); })) << session.Dump();
  session.Send(SgrClick(20, 8) + SgrClick(21, 7) + SgrClick(101, 32) + SgrClick(100, 33) +
               SgrClick(1, 1) + SgrClick(120, 40) + SgrReport(0, 21, 8) + SgrReport(0, 100, 32) +
               SgrReport(0, 300, 20) + "a");
  ASSERT_TRUE(session.WaitFor([&] { return RecentIs(session, "PL@1,1 PL@80,25 61", origin); }))
      << session.Dump();
  EXPECT_EQ(ScreenRowText(session, probe_screen::KeyRow, origin), "keys 3 last 61");
}

// A key or a click followed at once, in the same write, by reports in the margins: those are
// dropped, so nothing is left waiting and the screen after the first one is shown without any
// more input.
struct MarginAfterCase {
  const char* name;
  std::string bytes;
  std::string recent;   // what the probe shows once the first one is read
  std::string key_row;  // and on its key row
};

std::ostream& operator<<(std::ostream& out, const MarginAfterCase& c) { return out << c.name; }

// The 120 x 40 terminal's screen is columns 21..100 of rows 8..32.
const MarginAfterCase MarginAfterCases[] = {
    {"KeyThenClickInTheTopLeftCorner", "a" + SgrClick(1, 1), "61", "keys 1 last 61"},
    {"KeyThenClickInTheRightMargin", "a" + SgrClick(110, 20), "61", "keys 1 last 61"},
    {"KeyThenClickJustLeftOfTheScreen", "a" + SgrClick(20, 20), "61", "keys 1 last 61"},
    {"ArrowThenClickBelowTheScreen", "\x1b[A" + SgrClick(60, 40), "00 48", "keys 1 last 00 48"},
    {"ScreenClickThenClickInTheLeftMargin", SgrClick(21, 8) + SgrClick(5, 20), "PL@1,1 RL@1,1",
     "keys 2 last RL@1,1"},
    {"KeyThenAPressAloneInTheMargin", "a" + SgrReport(0, 110, 5), "61", "keys 1 last 61"},
    {"KeyThenTheWheelAboveTheScreen", "a" + SgrReport(64, 60, 3), "61", "keys 1 last 61"},
    {"KeyThenThreeMarginClicks", "a" + SgrClick(1, 1) + SgrClick(120, 40) + SgrClick(101, 32), "61",
     "keys 1 last 61"},
};

class MarginAfterInputTest : public ::testing::TestWithParam<MarginAfterCase> {};

TEST_P(MarginAfterInputTest, ScreenIsShownWithoutFurtherInput) {
  const MarginAfterCase& c = GetParam();
  const ScreenOrigin origin = LargerTerminalOrigin;
  PtySession session(LargerTerminalLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session, origin); })) << session.Dump();
  session.Send(c.bytes);
  ASSERT_TRUE(session.WaitFor([&] { return RecentIs(session, c.recent, origin); }))
      << "the screen was not shown after the first input\n"
      << session.Dump();
  EXPECT_EQ(ScreenRowText(session, probe_screen::KeyRow, origin), c.key_row);
}

INSTANTIATE_TEST_SUITE_P(InALargerTerminal, MarginAfterInputTest,
                         ::testing::ValuesIn(MarginAfterCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool ShowsTooSmallNotice(const PtySession& session) {
  return session.ScreenContains("Terminal too small") && !ShowsProbeText(session);
}

// While the terminal is too small for the screen, the mouse is the terminal's own again.
TEST(MouseModesTest, OffWhileTheTerminalIsTooSmallAndOnAgainWhenItFits) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();

  session.Resize(60, 20);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsTooSmallNotice(session); })) << session.Dump();
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");
  session.Resize(70, 22);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("(70 x 22)"); }))
      << session.Dump();
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");
  session.Send(SgrClick(10, 5));
  session.Pump(300ms);

  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_DRAG);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "1000 1002 1006");
  // The click made while the notice was up was dropped with the keys.
  EXPECT_EQ(session.RowText(probe_screen::KeyRow), "keys 0 last -");
  session.Send(SgrClick(3, 4));
  ASSERT_TRUE(session.WaitFor([&] { return RecentIs(session, "PL@3,4 RL@3,4"); }))
      << session.Dump();
}

// As a shell's job, which the shell's fg continues.
TEST(MouseModesTest, OffWhileStoppedAndOnAgainAfterAContinue) {
  PtySession session(UnderJobControl(ProbeLaunch()));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();

  kill(ProbePid(session), SIGTSTP);
  ASSERT_TRUE(session.WaitFor([&] {
    return !session.AltScreen() && session.ScreenContains(StoppedLine("TSTP"));
  })) << session.Dump();
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");

  session.Send("\r");
  ASSERT_TRUE(session.WaitFor([&] { return session.AltScreen() && ProbeReady(session); }))
      << session.Dump();
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_DRAG);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "1000 1002 1006");
  session.Send(SgrClick(7, 8));
  ASSERT_TRUE(session.WaitFor([&] { return RecentIs(session, "PL@7,8 RL@7,8"); }))
      << session.Dump();
}

// Under tmux with its mouse on, tmux takes the reports from the terminal and hands them on to
// the program, which asked it for them.
TEST(MouseEventsTest, ReportsPassThroughTmux) {
  TempDirectory directory;
  Launch launch;
  // clang-format off
  launch.argv = {"/usr/bin/env", "-u", "TMUX", "tmux", "-S", directory.Path() + "/socket",
                 "-f", "/dev/null", "new-session", TERM_PROBE_PATH, ";", "set", "-g", "status",
                 "off", ";", "set", "-g", "mouse", "on"};
  // clang-format on
  PtySession session(launch);
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send(SgrClick(10, 5) + SgrReport(65, 3, 4) + "a");
  ASSERT_TRUE(session.WaitFor([&] { return RecentIs(session, "PL@10,5 RL@10,5 W-@3,4 61"); }))
      << session.Dump();
  session.Send("q");
  ASSERT_TRUE(session.WaitForExit().has_value()) << session.Dump();
}

}  // namespace
}  // namespace velkarn::e2e
