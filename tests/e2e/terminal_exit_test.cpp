// Every way out gives the terminal back: its modes as they were, the alternate screen left, the
// cursor shown and mouse reports off, ending by the exit status or the signal that a parent
// expects. Without a usable terminal the program says so and ends at once; a terminal that hangs
// up ends it too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "probe_checks.h"
#include "probe_screen.h"
#include "tests/support/e2e/mouse_modes.h"

namespace velkarn::e2e {
namespace {

using std::chrono_literals::operator""ms;

struct WayOut {
  const char* name;
  std::function<void(PtySession&, pid_t probe)> act;
  Ending ending;
  const char* stderr_has = "";
  friend void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }
};

std::function<void(PtySession&, pid_t)> Type(std::string bytes) {
  return [bytes](PtySession& session, pid_t) { session.Send(bytes); };
}

std::function<void(PtySession&, pid_t)> Signal(int sig) {
  return [sig](PtySession&, pid_t probe) { kill(probe, sig); };
}

// Ctrl+C ends a delay at once rather than after it.
void CtrlCDuringADelay(PtySession& session, pid_t) {
  session.Send("d");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("delaying"); }))
      << session.Dump();
  session.Send("\x03");
}

// Every signal whose default action ends a process ends the program by that same signal, after
// the terminal is given back; Ctrl+C is the PC's Ctrl+Break and ends it with status 130.
const WayOut WaysOut[] = {
    {"QuitKey", Type("q"), ExitsWith(0)},
    {"RunTimeError", Type("x"), ExitsWith(100), "Runtime error 100"},
    {"CtrlC", Type("\x03"), ExitsWith(130)},
    {"CtrlCBehindTypedKeys", Type("ab\x1b[A\x03"), ExitsWith(130)},
    {"CtrlCDuringADelay", CtrlCDuringADelay, ExitsWith(130)},
    {"SigInt", Signal(SIGINT), DiesOf(SIGINT)},
    {"SigTerm", Signal(SIGTERM), DiesOf(SIGTERM)},
    {"SigHup", Signal(SIGHUP), DiesOf(SIGHUP)},
    {"SigQuit", Signal(SIGQUIT), DiesOf(SIGQUIT)},
    {"SigUsr1", Signal(SIGUSR1), DiesOf(SIGUSR1)},
    {"SigUsr2", Signal(SIGUSR2), DiesOf(SIGUSR2)},
    {"SigAlrm", Signal(SIGALRM), DiesOf(SIGALRM)},
    {"SigPipe", Signal(SIGPIPE), DiesOf(SIGPIPE)},
    {"SigXcpu", Signal(SIGXCPU), DiesOf(SIGXCPU)},
    {"SigXfsz", Signal(SIGXFSZ), DiesOf(SIGXFSZ)},
    {"SigVtalrm", Signal(SIGVTALRM), DiesOf(SIGVTALRM)},
    {"SigProf", Signal(SIGPROF), DiesOf(SIGPROF)},
    {"SigIo", Signal(SIGIO), DiesOf(SIGIO)},
    {"SigSys", Signal(SIGSYS), DiesOf(SIGSYS)},
    {"SigTrap", Signal(SIGTRAP), DiesOf(SIGTRAP)},
    {"SigStkflt", Signal(SIGSTKFLT), DiesOf(SIGSTKFLT)},
    {"SigPwr", Signal(SIGPWR), DiesOf(SIGPWR)},
    {"SigRtMin", Signal(SIGRTMIN), DiesOf(SIGRTMIN)},
    {"SigRtMinPlus5", Signal(SIGRTMIN + 5), DiesOf(SIGRTMIN + 5)},
    {"SigRtMax", Signal(SIGRTMAX), DiesOf(SIGRTMAX)},
    {"SigSegv", Signal(SIGSEGV), AnyFailure},
    {"SigAbrt", Signal(SIGABRT), AnyFailure},
    {"MemoryFault", Type("!"), AnyFailure},
};

class WayOutTest : public ::testing::TestWithParam<WayOut> {};

TEST_P(WayOutTest, RestoresTheTerminal) {
  const WayOut& way = GetParam();
  TempDirectory directory;
  PtySession session(ProbeWithStderrInFile(directory.Path()));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  ASSERT_EQ(ProbePid(session), session.Pid());

  way.act(session, session.Pid());
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.Dump();

  EXPECT_TRUE(EndedAs(*status, way.ending));
  EXPECT_TRUE(ModesGivenBack(session));
  EXPECT_TRUE(session.AltScreenSeen());
  EXPECT_FALSE(session.AltScreen());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_TRUE(session.MouseTrackingSeen());
  EXPECT_EQ(session.MouseTracking(), VTERM_PROP_MOUSE_NONE);
  EXPECT_EQ(MouseModesLeftOn(session.Output()), "");
  EXPECT_NE(directory.Read("stderr").find(way.stderr_has), std::string::npos)
      << directory.Read("stderr");
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, WayOutTest, ::testing::ValuesIn(WaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WayOutTest, RuntimeErrorReportNamesWhatFailed) {
  TempDirectory directory;
  PtySession session(ProbeWithStderrInFile(directory.Path()));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("x");
  ASSERT_TRUE(session.WaitForExit().has_value());
  EXPECT_EQ(directory.Read("stderr"), "Runtime error 100: test\n");
}

// What failed often names a path: its control bytes reach the terminal as escapes.
TEST(WayOutTest, RuntimeErrorReportEscapesControlBytes) {
  TempDirectory directory;
  PtySession session(ProbeWithStderrInFile(directory.Path(), {"opening /tmp/\x1b[31mred\x9b"
                                                              "2J\a"}));
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.Send("x");
  ASSERT_TRUE(session.WaitForExit().has_value());
  EXPECT_EQ(directory.Read("stderr"), "Runtime error 100: opening /tmp/\\x1b[31mred\\x9b2J\\x07\n");
}

// A signal ignored when the program starts is left ignored: it neither ends the program nor
// disturbs the session.
class IgnoredSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(IgnoredSignalTest, StaysIgnored) {
  Launch launch = ProbeLaunch();
  launch.argv = {"/bin/sh", "-c", "trap '' " + std::to_string(GetParam()) + "; exec \"$0\"",
                 TERM_PROBE_PATH};
  PtySession session(launch);
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  kill(session.Pid(), GetParam());
  session.Send("a");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(probe_screen::KeyRow) == "keys 1 last 61";
  })) << session.Dump();
  session.Send("q");
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(EndedAs(*status, ExitsWith(0)));
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignalTest,
                         ::testing::Values(SIGINT, SIGTERM, SIGUSR1, SIGPIPE, SIGALRM),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

struct HangUp {
  const char* name;
  const char* shell_prefix;  // run before the probe replaces the shell
  Ending ending;
  friend void PrintTo(const HangUp& hang_up, std::ostream* out) { *out << hang_up.name; }
};

class HangUpTest : public ::testing::TestWithParam<HangUp> {};

// The probe is the terminal's controlling process: a hang-up sends it SIGHUP, and where that is
// ignored the end of input must end it instead of leaving it spinning.
TEST_P(HangUpTest, EndsTheProgram) {
  Launch launch = ProbeLaunch();
  launch.argv = {"/bin/sh", "-c", std::string(GetParam().shell_prefix) + " exec \"$0\"",
                 TERM_PROBE_PATH};
  PtySession session(launch);
  ASSERT_TRUE(session.WaitFor([&] { return ProbeReady(session); })) << session.Dump();
  session.CloseMaster();
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end after the hang-up";
  EXPECT_TRUE(EndedAs(*status, GetParam().ending));
}

INSTANTIATE_TEST_SUITE_P(HangUps, HangUpTest,
                         ::testing::Values(HangUp{"SigHup", "", DiesOf(SIGHUP)},
                                           HangUp{"EndOfInput", "trap '' HUP;", ExitsWith(100)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a usable terminal: one line on standard error, a failure status at once, and nothing
// written to the terminal or to standard output.
struct NoTerminal {
  const char* name;
  const char* command;  // run by sh in the pseudo-terminal's working directory
  const char* term;
  friend void PrintTo(const NoTerminal& refusal, std::ostream* out) { *out << refusal.name; }
};

class NoTerminalTest : public ::testing::TestWithParam<NoTerminal> {};

TEST_P(NoTerminalTest, RefusesWithOneLine) {
  TempDirectory directory;
  Launch launch = ProbeLaunch();
  launch.argv = {"/bin/sh", "-c", GetParam().command, TERM_PROBE_PATH};
  launch.directory = directory.Path();
  launch.term = GetParam().term;
  PtySession session(launch);
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the program waited";
  EXPECT_NE(ShellStatus(*status), 0);
  EXPECT_EQ(session.Output(), "");
  EXPECT_EQ(directory.Read("out"), "");
  const std::string error = directory.Read("err");
  ASSERT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
}

INSTANTIATE_TEST_SUITE_P(Refusals, NoTerminalTest,
                         ::testing::Values(NoTerminal{"StdoutIsAFile", "exec \"$0\" > out 2> err",
                                                      "xterm-256color"},
                                           NoTerminal{"UnknownTerminalType", "exec \"$0\" 2> err",
                                                      "no-such-terminal-type"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard input a pipe whose writer stays open: the program must not wait for it.
TEST(NoTerminalTest, StdinAPipeRefusesAtOnce) {
  int input[2], output[2], error[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  ASSERT_EQ(pipe(error), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    dup2(error[1], 2);
    for (int fd : {input[0], input[1], output[0], output[1], error[0], error[1]}) close(fd);
    setenv("TERM", "xterm-256color", 1);
    execl(TERM_PROBE_PATH, TERM_PROBE_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  close(error[1]);

  std::string out, err;
  auto drain = [](int fd, std::string& into) {
    char bytes[512];
    ssize_t count;
    while ((count = read(fd, bytes, sizeof bytes)) > 0) into.append(bytes, count);
  };
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < Patience.count() && !ended; waited += 10) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) poll(nullptr, 0, 10);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  drain(output[0], out);
  drain(error[0], err);
  close(input[1]);
  close(output[0]);
  close(error[0]);

  ASSERT_TRUE(ended) << "the program waited";
  EXPECT_NE(ShellStatus(status), 0);
  EXPECT_EQ(out, "");
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

}  // namespace
}  // namespace velkarn::e2e
