// demoshell's arguments: --help and --version answered on standard output, anything else
// refused with the usage on standard error, never a byte to the terminal and none needed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/e2e/shell_session.h"

namespace velkarn::e2e {
namespace {

constexpr std::string_view Usage = "usage: demoshell [--help | --version]\n";

struct Outcome {
  int status = -1;
  std::string out, err;
};

// demoshell with `arguments`, in a session of its own with no terminal at all: standard input
// /dev/null, standard output and error into files of `directory`.
Outcome RunWithoutTerminal(const TempDirectory& directory,
                           const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    setsid();
    const int in = open("/dev/null", O_RDONLY);
    const int out = open((directory.Path() + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open((directory.Path() + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
      _exit(126);
    std::vector<char*> argv = {const_cast<char*>(DEMOSHELL_PATH)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(DEMOSHELL_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {ShellStatus(status), directory.Read("out"), directory.Read("err")};
}

struct CommandLineCase {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  bool (*out_ok)(const std::string& out);
  bool (*err_ok)(const std::string& err);
};

bool Empty(const std::string& text) { return text.empty(); }
bool IsUsage(const std::string& text) { return text == Usage; }
bool IsVersion(const std::string& text) {
  return text == "demoshell (velkarn-toolkit) " PROJECT_VERSION "\n";
}
// The usage, the keys on one line, the environment variables and the exit statuses.
bool IsHelp(const std::string& text) {
  if (!text.starts_with(Usage)) return false;
  for (const char* part : {"\nKeys: ", "TERM", "NO_COLOR", "ESCDELAY", "VELKARN_NO_MOUSE", "LC_ALL",
                           "LC_CTYPE", "LANG", "Exit status:", " 130 "}) {
    if (text.find(part) == std::string::npos) return false;
  }
  return text.find('\x1b') == std::string::npos;
}

const CommandLineCase Cases[] = {
    {"--help", {"--help"}, 0, IsHelp, Empty},
    {"--version", {"--version"}, 0, IsVersion, Empty},
    {"an unknown option", {"--frobnicate"}, 2, Empty, IsUsage},
    {"a short option", {"-h"}, 2, Empty, IsUsage},
    {"an operand", {"velkarn.hlp"}, 2, Empty, IsUsage},
    {"an empty argument", {""}, 2, Empty, IsUsage},
    {"--help with more", {"--help", "--version"}, 2, Empty, IsUsage},
    {"--version with more", {"--version", "x"}, 2, Empty, IsUsage},
};

TEST(DemoshellCommandLineTest, AnswersWithoutATerminal) {
  for (const CommandLineCase& c : Cases) {
    SCOPED_TRACE(c.what);
    TempDirectory directory;
    const Outcome outcome = RunWithoutTerminal(directory, c.arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_TRUE(c.out_ok(outcome.out)) << outcome.out;
    EXPECT_TRUE(c.err_ok(outcome.err)) << outcome.err;
  }
}

// Started on a terminal, with its output sent elsewhere, it leaves the terminal alone: not a
// byte written to it, its modes as they were.
TEST(DemoshellCommandLineTest, WritesNothingToTheTerminalItRunsOn) {
  for (const CommandLineCase& c : Cases) {
    SCOPED_TRACE(c.what);
    TempDirectory directory;
    Launch launch;
    launch.argv = {"/bin/sh", "-c", "\"$0\" \"$@\" >out 2>err", DEMOSHELL_PATH};
    launch.argv.insert(launch.argv.end(), c.arguments.begin(), c.arguments.end());
    launch.directory = directory.Path();
    PtySession session(launch);
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(ShellStatus(*status), c.status);
    EXPECT_EQ(session.Output(), "");
    EXPECT_TRUE(SameModes(session.Modes(), session.InitialModes()));
    EXPECT_TRUE(c.out_ok(directory.Read("out"))) << directory.Read("out");
    EXPECT_TRUE(c.err_ok(directory.Read("err"))) << directory.Read("err");
  }
}

}  // namespace
}  // namespace velkarn::e2e
