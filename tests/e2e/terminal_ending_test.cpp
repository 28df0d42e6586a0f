// A program's say in how it ends: its last action runs, with the screen still up, on Ctrl+C and
// on the signals that end a session, then the program ends as it would have without one; and
// Ctrl+C may be a key instead.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/e2e/pty_session.h"

namespace velkarn::e2e {
namespace {

// ending_probe with its standard error in the file "stderr" and its working directory in
// `directory`; the shell becomes the probe.
Launch EndingProbe(const std::string& directory, const std::vector<std::string>& arguments) {
  Launch launch;
  launch.argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2> stderr", ENDING_PROBE_PATH};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  launch.directory = directory;
  return launch;
}

bool Ready(const PtySession& session) { return session.ScreenContains("ready pid"); }

// `first`, then, once the last action asks, `second`.
SessionAction WhenAsked(SessionAction first, SessionAction second) {
  return [first, second](PtySession& session) {
    first(session);
    ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("save? y/n"); }))
        << session.Dump();
    second(session);
  };
}

struct EndingCase {
  const char* name;
  std::vector<std::string> arguments;
  SessionAction act;
  Ending ending;
  const char* saved;
  friend void PrintTo(const EndingCase& each, std::ostream* out) { *out << each.name; }
};

const EndingCase EndingCases[] = {
    {"CtrlCRunsTheAction", {"save"}, Typing("\x03"), ExitsWith(130), "saved 2\n"},
    {"CtrlCBehindKeysRunsTheAction", {"save"}, Typing("ab\x1b[A\x03"), ExitsWith(130), "saved 2\n"},
    {"SigTermRunsTheAction", {"save"}, Signalling(SIGTERM), DiesOf(SIGTERM), "saved 15\n"},
    {"SigHupRunsTheAction", {"save"}, Signalling(SIGHUP), DiesOf(SIGHUP), "saved 1\n"},
    {"SigIntRunsTheAction", {"save"}, Signalling(SIGINT), DiesOf(SIGINT), "saved 2\n"},
    {"SigQuitDoesNot", {"save"}, Signalling(SIGQUIT), DiesOf(SIGQUIT), ""},
    {"SigUsr1DoesNot", {"save"}, Signalling(SIGUSR1), DiesOf(SIGUSR1), ""},
    {"QuitDoesNot", {"save"}, Typing("q"), ExitsWith(0), ""},
    {"CtrlCWithoutAction", {}, Typing("\x03"), ExitsWith(130), ""},
    {"SigTermWithoutAction", {}, Signalling(SIGTERM), DiesOf(SIGTERM), ""},
    {"SigHupWithoutAction", {}, Signalling(SIGHUP), DiesOf(SIGHUP), ""},
    {"ActionAsksOnCtrlC",
     {"ask"},
     WhenAsked(Typing("\x03"), Typing("y")),
     ExitsWith(130),
     "saved 2\n"},
    {"ActionAsksOnSigTerm",
     {"ask"},
     WhenAsked(Signalling(SIGTERM), Typing("y")),
     DiesOf(SIGTERM),
     "saved 15\n"},
    {"AnswerNoSavesNothing",
     {"ask"},
     WhenAsked(Signalling(SIGHUP), Typing("n")),
     DiesOf(SIGHUP),
     ""},
    {"SecondSigTermEndsAtOnce",
     {"ask"},
     WhenAsked(Signalling(SIGTERM), Signalling(SIGTERM)),
     DiesOf(SIGTERM),
     ""},
    {"SigTermDuringCtrlCEndsAtOnce",
     {"ask"},
     WhenAsked(Typing("\x03"), Signalling(SIGTERM)),
     DiesOf(SIGTERM),
     ""},
    {"SecondCtrlCEndsAtOnce",
     {"ask"},
     WhenAsked(Signalling(SIGTERM), Typing("\x03")),
     ExitsWith(130),
     ""},
    {"CtrlCAsKeyStillTakesSigTerm",
     {"save", "ctrl-c-key"},
     Signalling(SIGTERM),
     DiesOf(SIGTERM),
     "saved 15\n"},
};

class EndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(EndingTest, EndsAsTheProgramAsked) {
  const EndingCase& each = GetParam();
  TempDirectory directory;
  PtySession session(EndingProbe(directory.Path(), each.arguments));
  ASSERT_TRUE(session.WaitFor([&] { return Ready(session); })) << session.Dump();

  each.act(session);
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.Dump();

  EXPECT_TRUE(EndedAs(*status, each.ending));
  EXPECT_EQ(directory.Read("saved"), each.saved);
  EXPECT_EQ(directory.Read("stderr"), "");
  EXPECT_FALSE(session.AltScreen());
  EXPECT_TRUE(ModesGivenBack(session));
}

INSTANTIATE_TEST_SUITE_P(WaysToEnd, EndingTest, ::testing::ValuesIn(EndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Taken as a key, Ctrl+C is read like any other, ends nothing and runs no last action.
TEST(CtrlCAsKeyTest, IsReadAsAKey) {
  TempDirectory directory;
  PtySession session(EndingProbe(directory.Path(), {"save", "ctrl-c-key"}));
  ASSERT_TRUE(session.WaitFor([&] { return Ready(session); })) << session.Dump();
  session.Send("z\x03");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("keys 2 last 03"); }))
      << session.Dump();
  session.Send("q");
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.Dump();
  EXPECT_TRUE(EndedAs(*status, ExitsWith(0)));
  EXPECT_EQ(directory.Read("saved"), "");
}

}  // namespace
}  // namespace velkarn::e2e
