// The terminal's suspend character (Ctrl+Z unless the terminal's settings say otherwise) stops
// the program as a SIGTSTP does: the terminal given back as it was found, the process stopped,
// and once the shell brings it back the terminal set up again, the screen drawn again and the
// keys read on, those typed around it in order. Where the terminal has no suspend character, or
// SIGTSTP was ignored at start, the byte stays a key; where nothing can continue the program
// (its process group is orphaned) it does not stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/e2e/job_control.h"
#include "tests/support/e2e/mouse_modes.h"

namespace velkarn::e2e {
namespace {

using std::chrono_literals::operator""ms;

bool KeyRowIs(const PtySession& session, const std::string& text) {
  return session.RowText(probe_screen::KeyRow) == text;
}

bool ShowsTooSmallNotice(const PtySession& session) {
  return session.ScreenContains("(60 x 20)") && !ShowsProbeText(session);
}

struct Suspension {
  const char* name;
  const char* before;      // the terminal's settings, made by the shell before the probe starts
  cc_t suspend_character;  // as the terminal's modes then hold it
  std::function<void(PtySession&)> prepare;        // before the suspend, when given
  std::string typed;                               // in one write
  std::function<bool(const PtySession&)> resumed;  // the screen once the program goes on
  std::function<void(PtySession&)> finish;         // to the end of the program
  int status;
  friend void PrintTo(const Suspension& suspension, std::ostream* out) { *out << suspension.name; }
};

std::function<bool(const PtySession&)> KeysShown(std::string key_row, std::string recent) {
  return [=](const PtySession& session) {
    return KeyRowIs(session, key_row) &&
           session.RowText(probe_screen::RecentRow) == "recent" + recent;
  };
}

const Suspension Suspensions[] = {
    {"CtrlZ", "", '\x1a', nullptr, "\x1a", KeysShown("keys 0 last -", ""), Typing("q"), 0},
    {"KeysAroundItInOneWrite", "", '\x1a', nullptr,
     "ij\x1a"
     "kl",
     KeysShown("keys 4 last 6C", " 69 6A 6B 6C"), Typing("q"), 0},
    {"AnotherSuspendCharacterWhereCtrlZIsAKey", "stty susp ^Y", '\x19', nullptr, "\x1a\x19",
     KeysShown("keys 1 last 1A", " 1A"), Typing("q"), 0},
    {"DuringADelay", "", '\x1a',
     [](PtySession& session) {
       session.Send("d");
       ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("delaying"); }))
           << session.Dump();
     },
     "\x1a",
     [](const PtySession& session) {
       return session.ScreenContains("delaying") && KeyRowIs(session, "keys 0 last -");
     },
     Typing("\x03"), 130},
    {"AtTheTooSmallNotice", "", '\x1a',
     [](PtySession& session) {
       session.Resize(60, 20);
       ASSERT_TRUE(session.WaitFor([&] { return ShowsTooSmallNotice(session); })) << session.Dump();
     },
     "\x1a", ShowsTooSmallNotice,
     [](PtySession& session) {
       session.Resize(80, 25);
       ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
       session.Send("q");
     },
     0},
};

class SuspendTest : public ::testing::TestWithParam<Suspension> {};

TEST_P(SuspendTest, StopsGivingTheTerminalBackAndGoesOnWhereItWas) {
  const Suspension& c = GetParam();
  PtySession session(UnderJobControl(ProbeLaunch(), c.before));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  const pid_t probe = ProbePid(session);
  if (c.prepare) {
    ASSERT_NO_FATAL_FAILURE(c.prepare(session));
  }
  const std::string mouse_modes = MouseModesLeftOn(session.Output());

  session.Send(c.typed);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.ScreenContains(StoppedLine("TSTP")) && !session.AltScreen();
  })) << session.Dump();
  EXPECT_EQ(ProcessState(probe), 'T');
  termios found = session.InitialModes();
  found.c_cc[VSUSP] = c.suspend_character;
  EXPECT_TRUE(SameModes(session.Modes(), found))
      << "while stopped: " << DescribeModes(session.Modes()) << "\n"
      << "found:         " << DescribeModes(found);
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");

  session.SpoilAlternateScreen();
  session.Send("\r");  // the shell's fg
  ASSERT_TRUE(session.WaitFor([&] {
    return session.AltScreen() && (session.Modes().c_lflag & (ICANON | ECHO)) == 0 &&
           c.resumed(session);
  })) << session.Dump();
  EXPECT_EQ(MouseModesLeftOn(session.Output()), mouse_modes);

  ASSERT_NO_FATAL_FAILURE(c.finish(session));
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*status), c.status);
}

INSTANTIATE_TEST_SUITE_P(Suspensions, SuspendTest, ::testing::ValuesIn(Suspensions),
                         [](const auto& info) { return std::string(info.param.name); });

// A quit key typed just before the suspend character is acted on first: the program ends and
// never stops.
TEST(SuspendOrderTest, AKeyBeforeTheSuspendCharacterIsActedOnFirst) {
  PtySession session(UnderJobControl(ProbeLaunch()));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("q\x1a");
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*status), 0);
  EXPECT_FALSE(session.ScreenContains(StoppedLine("TSTP"))) << session.Dump();
}

struct PlainKey {
  const char* name;
  const char* before;       // run by the shell before the job starts
  const char* job_command;  // the job: a shell command whose $0 is the probe
  friend void PrintTo(const PlainKey& plain, std::ostream* out) { *out << plain.name; }
};

class PlainKeyTest : public ::testing::TestWithParam<PlainKey> {};

TEST_P(PlainKeyTest, CtrlZIsAKeyLikeAnyOther) {
  Launch launch = ProbeLaunch();
  launch.argv = {"/bin/sh", "-c", GetParam().job_command, TERM_PROBE_PATH};
  PtySession session(UnderJobControl(launch, GetParam().before));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  const pid_t probe = ProbePid(session);
  session.Send("\x1a");
  ASSERT_TRUE(session.WaitFor([&] { return KeyRowIs(session, "keys 1 last 1A"); }))
      << session.Dump();
  EXPECT_NE(ProcessState(probe), 'T');
  session.Send("q");
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*status), 0);
  EXPECT_FALSE(session.ScreenContains(StoppedLine("TSTP"))) << session.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    NoSuspendCharacter, PlainKeyTest,
    ::testing::Values(PlainKey{"SuspendCharacterUndefined", "stty susp undef", "exec \"$0\""},
                      PlainKey{"SignalCharactersOff", "stty -isig", "exec \"$0\""},
                      PlainKey{"SigtstpIgnoredAtStart", "", "trap '' TSTP; exec \"$0\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Started straight on the terminal, the probe leads a process group no shell can continue: the
// suspend character and SIGTSTP leave it running, the screen as it was, and the byte is no key.
TEST(OrphanedSuspendTest, NeitherTheSuspendCharacterNorSigtstpStopsTheProgram) {
  const struct {
    const char* name;
    std::function<void(PtySession&)> stop;
  } ways[] = {
      {"Ctrl+Z", Typing("\x1a")},
      {"SIGTSTP", [](PtySession& session) { kill(session.Pid(), SIGTSTP); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    PtySession session(ProbeLaunch());
    ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
    way.stop(session);
    session.Pump(300ms);
    EXPECT_NE(ProcessState(session.Pid()), 'T');
    session.Send("a");
    ASSERT_TRUE(session.WaitFor([&] {
      return session.AltScreen() && ProbeReady(session) && KeyRowIs(session, "keys 1 last 61");
    })) << session.Dump();
    EXPECT_EQ(session.Modes().c_lflag & (ICANON | ECHO), 0u);
    session.Send("q");
    std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.Dump();
    EXPECT_EQ(ShellStatus(*status), 0);
  }
}

}  // namespace
}  // namespace velkarn::e2e
