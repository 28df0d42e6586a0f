// The to-do example as a user meets it in a terminal: a task added and not saved, then the
// program ended by Ctrl+C or a signal. Its last action saves the tasks (asking first on Ctrl+C)
// and the terminal is given back.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/support/e2e/pty_session.h"
#include "tests/support/e2e/shell_session.h"

namespace velkarn::e2e {
namespace {

constexpr const char* Question = "Save the changes?";
constexpr const char* OldTasks = "[x] Old task\n";
constexpr const char* SavedTasks = "[x] Old task\n[ ] Buy milk\n";

// Ctrl+C, then `answer` once the question shows.
SessionAction CtrlCAnswered(std::string answer) {
  return [answer](PtySession& session) {
    session.Send("\x03");
    ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(Question); }))
        << session.Dump();
    session.Send(answer);
  };
}

// Ins and "Buy milk" typed in the new task's line: the task added and not saved.
void AddBuyMilk(PtySession& session) {
  session.Send("\x1b[2~");  // Ins
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("New task:"); }))
      << session.Dump();
  session.Send("Buy milk\r");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("[ ] Buy milk"); }))
      << session.Dump();
  Settle(session);
}

// The program on a file holding OldTasks, its screen up; with `add`, "Buy milk" typed in and
// not saved.
void StartOnTheOldTasks(PtySession& session, bool add) {
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("Old task"); }))
      << session.Dump();
  if (add) AddBuyMilk(session);
}

Launch TodoOn(const TempDirectory& directory, const std::string& file) {
  Launch launch;
  launch.argv = {TODO_PATH, file};
  launch.directory = directory.Path();
  return launch;
}

struct EndingCase {
  const char* name;
  bool add;  // a task added and not saved
  SessionAction act;
  Ending ending;
  bool asked;
  const char* file;  // the tasks file afterwards
  friend void PrintTo(const EndingCase& each, std::ostream* out) { *out << each.name; }
};

const EndingCase EndingCases[] = {
    {"CtrlCAsksAndYesSaves", true, CtrlCAnswered("\r"), ExitsWith(130), true, SavedTasks},
    {"CtrlCAsksAndNoLeavesTheFile", true, CtrlCAnswered("N"), ExitsWith(130), true, OldTasks},
    {"SigTermSavesWithoutAsking", true, Signalling(SIGTERM), DiesOf(SIGTERM), false, SavedTasks},
    {"SigHupSavesWithoutAsking", true, Signalling(SIGHUP), DiesOf(SIGHUP), false, SavedTasks},
    {"CtrlCWithNothingUnsavedEndsAtOnce", false, Typing("\x03"), ExitsWith(130), false, OldTasks},
};

class TodoEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TodoEndingTest, UnsavedTasksAreSavedAsTheProgramSays) {
  const EndingCase& each = GetParam();
  TempDirectory directory;
  std::ofstream(directory.Path() + "/tasks.txt") << OldTasks;
  PtySession session(TodoOn(directory, "tasks.txt"));
  StartOnTheOldTasks(session, each.add);
  if (HasFatalFailure()) return;

  each.act(session);
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.Dump();
  EXPECT_TRUE(EndedAs(*status, each.ending));
  EXPECT_EQ(session.Output().find(Question) != std::string::npos, each.asked);
  EXPECT_EQ(directory.Read("tasks.txt"), each.file);
  EXPECT_FALSE(session.AltScreen());
  EXPECT_TRUE(ModesGivenBack(session));
}

INSTANTIATE_TEST_SUITE_P(WaysToEnd, TodoEndingTest, ::testing::ValuesIn(EndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save the last action cannot make is told on standard error, which shows after the terminal
// is given back.
TEST(TodoEndToEndTest, FailedSaveAtTheEndIsToldAfterTheScreen) {
  TempDirectory directory;
  PtySession session(TodoOn(directory, "missing/tasks.txt"));
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("No tasks yet"); }))
      << session.Dump();
  ASSERT_NO_FATAL_FAILURE(AddBuyMilk(session));
  kill(session.Pid(), SIGTERM);
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.Dump();
  EXPECT_TRUE(EndedAs(*status, DiesOf(SIGTERM)));
  EXPECT_FALSE(session.AltScreen());
  EXPECT_TRUE(session.ScreenContains("todo: the tasks were not saved: cannot write"))
      << session.Dump();
}

// Ctrl+S saves (the terminal's flow control does not take it), and "Saved" clears itself after
// two seconds of the terminal's time; Esc then quits without a question.
TEST(TodoEndToEndTest, CtrlSSavesAndTheMessageClearsItself) {
  TempDirectory directory;
  std::ofstream(directory.Path() + "/tasks.txt") << OldTasks;
  PtySession session(TodoOn(directory, "tasks.txt"));
  StartOnTheOldTasks(session, true);
  if (HasFatalFailure()) return;
  session.Send("\x13");
  ASSERT_TRUE(session.WaitFor([&] { return session.RowText(24) == " Saved 2 tasks"; }))
      << session.Dump();
  EXPECT_EQ(directory.Read("tasks.txt"), SavedTasks);
  ASSERT_TRUE(session.WaitFor([&] { return session.RowText(24).empty(); })) << session.Dump();
  SendEsc(session);
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running\n" << session.Dump();
  EXPECT_EQ(ShellStatus(*status), 0) << DescribeWaitStatus(*status);
  EXPECT_FALSE(session.AltScreen());
}

}  // namespace
}  // namespace velkarn::e2e
