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

std::function<void(PtySession&)> Type(std::string bytes) {
  return [bytes](PtySession& session) { session.Send(bytes); };
}

std::function<void(PtySession&)> Signal(int sig) {
  return [sig](PtySession& session) { kill(session.Pid(), sig); };
}

const HeldCase HeldCases[] = {
    {"Quit", {}, Type("q")},
    {"RunTimeError", {}, Type("x"), "Runtime error 100: test"},
    {"CtrlC", {}, Type("\x03")},
    {"SigTerm", {}, Signal(SIGTERM)},
    {"SigHup", {}, Signal(SIGHUP)},
    {"SigTermAfterTheLastAction", {"save"}, Signal(SIGTERM)},
    {"CtrlCAfterTheLastAction", {"save"}, Type("\x03")},
    {"SigSegv", {}, Signal(SIGSEGV)},
    {"Abort", {}, Type("a")},
};

class HeldStderrTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldStderrTest, ComesOutAfterTheRestore) {
  const HeldCase& each = GetParam();
  TempDirectory directory;
  Launch launch;
  launch.argv = {ENDING_PROBE_PATH};
  launch.argv.insert(launch.argv.end(), each.arguments.begin(), each.arguments.end());
  launch.directory = directory.Path();
  PtySession session(launch);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("ready pid"); }))
      << session.Dump();
  session.Send("e");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("keys 1 last 65"); }))
      << session.Dump();
  EXPECT_FALSE(session.ScreenContains(Message)) << session.Dump();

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

}  // namespace
}  // namespace velkarn::e2e
