// Frames in a locale without UTF-8 go through the terminal's own line-drawing set. xterm puts
// that set in G0; the others shift to G1, which holds it only once the program's set-up has put
// it there, at the start and again on a continue after a stop.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/case_names.h"
#include "tests/support/e2e/job_control.h"

namespace velkarn::e2e {
namespace {

// The probe's frame as the line-drawing set shows it: single lines, and '?' for the letter the
// set lacks.
bool ShowsFrameInLineDrawing(const PtySession& session) {
  return ScreenRowText(session, 2).starts_with(" ┌─────────┐") &&
         ScreenRowText(session, 3).starts_with(" │ Caf? │─ │") &&
         ScreenRowText(session, 4).starts_with(" └─────────┘");
}

bool Ready(const PtySession& session) {
  return ShowsFrameInLineDrawing(session) &&
         ScreenRowText(session, probe_screen::KeyRow).starts_with("keys ") && ProbePid(session) > 0;
}

class LineDrawingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LineDrawingTest, FramesAreDrawnInACLocaleAndAgainAfterAStop) {
  for (const char* locale : {"C", "POSIX"}) {
    SCOPED_TRACE(locale);
    Launch launch = ProbeLaunch();
    launch.term = GetParam();
    launch.locale = locale;
    // As a shell's job, which the shell's fg continues.
    PtySession session(UnderJobControl(launch));
    ASSERT_TRUE(session.WaitFor([&] { return Ready(session); })) << session.Dump();

    kill(ProbePid(session), SIGTSTP);
    ASSERT_TRUE(session.WaitFor([&] {
      return (session.Modes().c_lflag & ICANON) != 0 && session.ScreenContains(StoppedLine("TSTP"));
    })) << session.Dump();
    // Meanwhile another program puts the plain set back into G1 and the screen is lost.
    session.WriteToEmulator("\x1b)B");
    session.ForgetScreen();
    session.Send("\r");
    ASSERT_TRUE(session.WaitFor([&] { return Ready(session); })) << session.Dump();

    // The shell afterwards writes plain letters.
    session.Send("q");
    ASSERT_TRUE(session.WaitForExit().has_value());
    const VTermPos at = session.CursorPosition();
    session.WriteToEmulator("lqqk");
    EXPECT_EQ(session.RowText(at.row + 1).substr(static_cast<std::size_t>(at.col)), "lqqk");
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, LineDrawingTest,
                         ::testing::Values("xterm", "screen", "screen-256color", "tmux-256color",
                                           "linux", "vt100", "rxvt"),
                         [](const auto& info) { return test_support::CaseNameOf(info.param); });

}  // namespace
}  // namespace velkarn::e2e
