// What a program writes on standard error while its screen is up is not drawn over the screen:
// it comes out after the terminal is given back, on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/e2e/pty_session.h"

namespace velkarn::e2e {
namespace {

constexpr std::string_view Message = "message on standard error";
constexpr std::string_view LeaveAlternateScreen = "\x1b[?1049l";

struct HeldCase {
  const char* name;
  std::vector<std::string> arguments;
  std::function<void(PtySession&)> end;  // after the message was written
  const char* after_message = "";        // what comes out after it
  friend void PrintTo(const HeldCase& each, std::ostream* out) { *out << each.name; }
};

const HeldCase HeldCases[] = {
    {"Quit", {}, Typing("q")},
    {"RunTimeError", {}, Typing("x"), "Runtime error 100: test"},
    {"CtrlC", {}, Typing("\x03")},
    {"SigTerm", {}, Signalling(SIGTERM)},
    {"SigHup", {}, Signalling(SIGHUP)},
    {"SigTermAfterTheLastAction", {"save"}, Signalling(SIGTERM)},
    {"CtrlCAfterTheLastAction", {"save"}, Typing("\x03")},
    {"SigSegv", {}, Signalling(SIGSEGV)},
    {"Abort", {}, Typing("a")},
};

// ending_probe with its standard error on the terminal, in `directory`.
Launch ProbeOnTheTerminal(const std::string& directory, const std::vector<std::string>& arguments) {
  Launch launch;
  launch.argv = {ENDING_PROBE_PATH};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  launch.directory = directory;
  return launch;
}

// Has the probe write the message for the `count`th key; it must not reach the screen.
void WriteTheMessage(PtySession& session, int count) {
  session.Send("e");
  const std::string shown = "keys " + std::to_string(count) + " last 65";
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(shown); })) << session.Dump();
  EXPECT_FALSE(session.ScreenContains(Message)) << session.Dump();
}

class HeldStderrTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldStderrTest, ComesOutAfterTheRestore) {
  const HeldCase& each = GetParam();
  TempDirectory directory;
  PtySession session(ProbeOnTheTerminal(directory.Path(), each.arguments));
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("ready pid"); }))
      << session.Dump();
  WriteTheMessage(session, 1);

  each.end(session);
  ASSERT_TRUE(session.WaitForExit().has_value()) << "still running\n" << session.Dump();

  const std::string& output = session.Output();
  const std::size_t left = output.rfind(LeaveAlternateScreen);
  const std::size_t message = output.find(Message);
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(message, std::string::npos) << "no message in the output";
  EXPECT_GT(message, left) << "written while the screen was up";
  EXPECT_EQ(output.find(Message, message + 1), std::string::npos) << "written twice";
  EXPECT_NE(output.find(each.after_message, message), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, HeldStderrTest, ::testing::ValuesIn(HeldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop gives the terminal back, and what was held with it; once the program goes on,
// standard error is held again.
TEST(HeldStderrAtAStopTest, ComesOutAtTheStopAndIsHeldAgainAfter) {
  TempDirectory directory;
  PtySession session(ProbeOnTheTerminal(directory.Path(), {}));
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("ready pid"); }))
      << session.Dump();
  WriteTheMessage(session, 1);
  kill(session.Pid(), SIGTSTP);
  // Where nothing could continue it, the program does not stop but is set up again at once.
  ASSERT_TRUE(session.WaitFor([&] { return session.Output().find(Message) != std::string::npos; }))
      << session.Output();
  kill(session.Pid(), SIGCONT);
  ASSERT_TRUE(session.WaitFor([&] { return session.AltScreen(); })) << session.Dump();
  WriteTheMessage(session, 2);
  session.Send("q");
  ASSERT_TRUE(session.WaitForExit().has_value()) << "still running\n" << session.Dump();

  const std::string& output = session.Output();
  const std::size_t first = output.find(Message);
  const std::size_t second = output.find(Message, first + 1);
  ASSERT_NE(second, std::string::npos) << output;
  EXPECT_LT(output.find(LeaveAlternateScreen), first);
  const std::size_t entered_again = output.find("\x1b[?1049h", first);
  ASSERT_NE(entered_again, std::string::npos);
  EXPECT_GT(second, output.rfind(LeaveAlternateScreen)) << "written while the screen was up";
  EXPECT_GT(output.rfind(LeaveAlternateScreen), entered_again);
}

}  // namespace
}  // namespace velkarn::e2e
