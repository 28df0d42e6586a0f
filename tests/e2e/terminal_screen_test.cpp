// The screen as a terminal shows it: cells, colours, the monochrome rendering, the cursor, the
// too-small notice on a resize, and a stop and continue from outside.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <vector>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/e2e/job_control.h"

namespace velkarn::e2e {
namespace {

using std::chrono_literals::operator""ms;

struct Rendering {
  bool no_color;
  friend void PrintTo(const Rendering& rendering, std::ostream* out) {
    *out << (rendering.no_color ? "NO_COLOR=1" : "colour");
  }
};

class RenderingTest : public ::testing::TestWithParam<Rendering> {};

// Every cell of every run, compared with what the attribute should look like.
void ExpectRunsRendered(const PtySession& session, bool monochrome, ScreenOrigin origin = {}) {
  for (const probe_screen::Run& run : probe_screen::Runs) {
    const int foreground = run.attribute & 0x0F;
    const int background = (run.attribute >> 4) & 0x07;
    const bool blink = (run.attribute & 0x80) != 0;
    for (int x = run.x; x < run.x + 2; ++x) {
      SCOPED_TRACE(testing::Message() << "cell " << x << "," << run.y << " attribute " << std::hex
                                      << int(run.attribute));
      VTermScreenCell cell = session.Cell(origin.left + x, origin.top + run.y);
      EXPECT_EQ(cell.attrs.blink, blink);
      if (monochrome) {
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
        EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
        EXPECT_EQ(cell.attrs.reverse, background == 7);
        EXPECT_EQ(cell.attrs.bold, (foreground & 8) != 0);
        EXPECT_EQ(cell.attrs.underline != 0, (foreground & 7) == 1);
      } else {
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg));
        ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg));
        EXPECT_FALSE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
        EXPECT_FALSE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
        EXPECT_EQ(cell.fg.indexed.idx, AnsiColour(foreground));
        EXPECT_EQ(cell.bg.indexed.idx, AnsiColour(background));
        EXPECT_FALSE(cell.attrs.reverse);
      }
    }
  }
}

TEST_P(RenderingTest, CellsArriveWithTheirCharactersAndAttributes) {
  PtySession session(ProbeLaunch(GetParam().no_color));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();

  EXPECT_TRUE(session.AltScreen());
  ExpectRunsRendered(session, GetParam().no_color);
  EXPECT_TRUE(session.CursorVisible());
  VTermPos cursor = session.CursorPosition();
  EXPECT_EQ(cursor.col + 1, probe_screen::CursorX);
  EXPECT_EQ(cursor.row + 1, probe_screen::CursorY);
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, RenderingTest,
                         ::testing::Values(Rendering{false}, Rendering{true}),
                         [](const auto& info) {
                           return info.param.no_color ? "NoColor" : "Colour";
                         });

bool ShowsTooSmallNotice(const PtySession& session, const std::string& size) {
  return session.ScreenContains("(" + size + ")") && session.ScreenContains("80 x 25") &&
         !ShowsProbeText(session);
}

TEST(ResizeTest, TooSmallShowsANoticeAndTheScreenComesBackWhenLargeEnough) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();

  session.Resize(60, 20);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsTooSmallNotice(session, "60 x 20"); }))
      << session.Dump();
  // Cut to a narrow width, the notice still names the size and keeps to one line.
  session.Resize(30, 10);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(1).find("(30 x 10)") != std::string::npos &&
           session.RowText(1).size() <= 30 && session.RowText(2).empty();
  })) << session.Dump();
  session.Resize(79, 25);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsTooSmallNotice(session, "79 x 25"); }))
      << session.Dump();
  // A key typed while the notice is up is dropped: nobody could see what it would do.
  session.Send("a");
  session.Pump(300ms);

  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  ExpectRunsRendered(session, false);
  EXPECT_EQ(session.RowText(probe_screen::KeyRow), "keys 0 last -");

  session.Send("c");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(probe_screen::KeyRow) == "keys 1 last 63";
  })) << session.Dump();
}

// Whether every terminal cell outside the screen at `origin` is blank in the terminal's own
// colours; a failure names the first that is not.
::testing::AssertionResult MarginsBlank(const PtySession& session, int columns, int rows,
                                        ScreenOrigin origin) {
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= columns; ++x) {
      const bool on_screen =
          x > origin.left && x <= origin.left + 80 && y > origin.top && y <= origin.top + 25;
      if (on_screen) continue;
      const VTermScreenCell cell = session.Cell(x, y);
      if ((cell.chars[0] != 0 && cell.chars[0] != ' ') || !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ||
          !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || cell.attrs.reverse) {
        return ::testing::AssertionFailure()
               << "margin cell " << x << "," << y << " holds U+" << std::hex << cell.chars[0];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The screen stands in the middle of a larger terminal; an odd margin leaves its extra column
// on the right and its extra row at the bottom. Keys and the cursor work there as at 80 x 25.
TEST(LargerTerminalTest, TheScreenStandsInTheMiddle) {
  const struct {
    int columns, rows;
    ScreenOrigin origin;
  } cases[] = {{100, 30, {10, 2}}, {81, 26, {0, 0}}, {120, 40, {20, 7}}, {83, 28, {1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
    Launch launch = ProbeLaunch();
    launch.columns = c.columns;
    launch.rows = c.rows;
    PtySession session(launch);
    ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session, c.origin); })) << session.Dump();
    ExpectRunsRendered(session, false, c.origin);
    EXPECT_TRUE(MarginsBlank(session, c.columns, c.rows, c.origin)) << session.Dump();
    EXPECT_EQ(session.CursorPosition().col, c.origin.left + probe_screen::CursorX - 1);
    EXPECT_EQ(session.CursorPosition().row, c.origin.top + probe_screen::CursorY - 1);

    session.Send("c");
    ASSERT_TRUE(session.WaitFor([&] {
      return ScreenRowText(session, probe_screen::KeyRow, c.origin) == "keys 1 last 63";
    })) << session.Dump();
    EXPECT_EQ(session.CursorPosition().col, c.origin.left + probe_screen::CursorX - 1);
    EXPECT_EQ(session.CursorPosition().row, c.origin.top + probe_screen::CursorY - 1);
    EXPECT_TRUE(MarginsBlank(session, c.columns, c.rows, c.origin)) << session.Dump();
  }
}

// Each resize stands the screen in the middle of the new size, clearing what was there before.
TEST(ResizeTest, AResizeStandsTheScreenInTheNewMiddle) {
  PtySession session(ProbeLaunch());
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  const struct {
    int columns, rows;
    ScreenOrigin origin;
  } sizes[] = {{100, 30, {10, 2}}, {120, 40, {20, 7}}, {90, 27, {5, 1}}, {80, 25, {0, 0}}};
  int cells_before = 80 * 25;
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
    // Something else on every cell but the last that the terminal has before the resize.
    session.WriteToEmulator("\x1b[H\x1b[41m" + std::string(cells_before - 1, 'X') + "\x1b[m");
    cells_before = size.columns * size.rows;
    session.Resize(size.columns, size.rows);
    ASSERT_TRUE(session.WaitFor([&] {
      return ProbeReady(session, size.origin) &&
             MarginsBlank(session, size.columns, size.rows, size.origin);
    })) << session.Dump();
    ExpectRunsRendered(session, false, size.origin);
  }
}

// Run as a shell's job, which its wait sees stopped by SIGTSTP and its fg continues.
TEST(StopTest, AStopGivesTheTerminalBackAndAContinueSetsItUpAgain) {
  PtySession session(UnderJobControl(ProbeLaunch()));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();

  kill(ProbePid(session), SIGTSTP);
  ASSERT_TRUE(session.WaitFor([&] {
    return !session.AltScreen() && (session.Modes().c_lflag & (ICANON | ECHO)) == (ICANON | ECHO) &&
           session.ScreenContains(StoppedLine("TSTP"));
  })) << session.Dump();
  EXPECT_TRUE(session.CursorVisible());

  session.Send("\r");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.AltScreen() && ProbeReady(session) && (session.Modes().c_lflag & ICANON) == 0;
  })) << session.Dump();
  ExpectRunsRendered(session, false);

  session.Send("q");
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(ShellStatus(*status), 0);
}

}  // namespace
}  // namespace velkarn::e2e
