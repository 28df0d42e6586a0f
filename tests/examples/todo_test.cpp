// The to-do example run whole on the virtual back end: each scenario starts the program afresh
// with its keys, clicks and pauses, and looks at the tasks, the file and the screen where the
// program waits for one key more.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tasks.h"
#include "todo_app.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace fs = std::filesystem;
namespace virt = platform::virt;
namespace scan = platform::scan;
using todo::Task;
using todo::TaskList;

// A step of a scenario: text typed as it stands ("\r" Enter, "\x1b" Esc, "\x13" Ctrl+S), an
// extended key, a click, or a pause in which the user does nothing.
struct Step {
  Step(const char* typed) : text(typed) {}  // NOLINT(google-explicit-constructor)
  Step(platform::PcKey key) : key(key) {}   // NOLINT(google-explicit-constructor)
  static Step Click(int x, int y) {
    Step step("");
    step.click_x = x;
    step.click_y = y;
    return step;
  }
  static Step Pause(unsigned ms) {
    Step step("");
    step.pause_ms = ms;
    return step;
  }
  std::string_view text;
  std::optional<platform::PcKey> key;
  int click_x = 0, click_y = 0;
  unsigned pause_ms = 0;
};
const Step Up = platform::ExtendedKey(scan::Up);
const Step Down = platform::ExtendedKey(scan::Down);
const Step Home = platform::ExtendedKey(scan::Home);
const Step Ins = platform::ExtendedKey(scan::Ins);
const Step Del = platform::ExtendedKey(scan::Del);
constexpr const char* CtrlS = "\x13";
constexpr const char* Esc = "\x1b";

constexpr int MessageRow = 24;
constexpr int StatusRow = 25;

std::string Read(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class TodoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("todo-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    list_.Path = File().string();
  }
  void TearDown() override { fs::remove_all(directory_); }

  fs::path File() const { return directory_ / "tasks.txt"; }

  // Runs the program from its start, as a new process would, on the tasks with `steps`; true
  // when it ended by Quit, false when it waits for one key more.
  bool Run(const std::vector<Step>& steps) {
    toolkit::StartOnVirtualBackend();
    Push(steps);
    try {
      todo::RunTodo(list_);
    } catch (const virt::KeysExhausted&) {
      return false;
    }
    return true;
  }

  static void Push(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      if (step.key) {
        virt::PushKey(*step.key);
      } else if (step.click_x != 0) {
        virt::PushClick(step.click_x, step.click_y);
      } else if (step.pause_ms != 0) {
        virt::PushPause(step.pause_ms);
      } else {
        virt::PushText(step.text);
      }
    }
  }

  static std::string Screen() { return virt::ScreenText(); }
  static bool OnScreen(std::string_view text) { return Screen().find(text) != std::string::npos; }
  // The first column of `label` in `row`, the status line as the program drew it.
  static int LabelColumn(std::string_view label, const std::string& row) {
    const std::size_t at = row.find(label);
    EXPECT_NE(at, std::string::npos) << label << " is not on the status line";
    return static_cast<int>(at) + 1;
  }
  // Whether row y shows the highlight (the scheme's colours for it) at its task's mark.
  static bool Highlighted(int y) {
    return virt::AttrAt(3, y) == (toolkit::HighBackColor & 7) * 16 + (toolkit::HighForeColor & 15);
  }

  TaskList list_;
  fs::path directory_;
};

TEST_F(TodoTest, AddToggleDeleteAndSave) {
  EXPECT_FALSE(Run({}));
  EXPECT_TRUE(OnScreen("No tasks yet")) << Screen();

  // Three tasks added in the line editor (letters as typed), the middle one marked done, the
  // first removed, the rest saved.
  EXPECT_FALSE(
      Run({Ins, "Buy milk\r", Ins, "Call Bo\r", Ins, "Water plants\r", Up, " ", Home, Del, CtrlS}));
  ASSERT_EQ(list_.Tasks.size(), 2u) << Screen();
  EXPECT_EQ(list_.Tasks[0].Title, "Call Bo");
  EXPECT_TRUE(list_.Tasks[0].Done);
  EXPECT_EQ(list_.Tasks[1].Title, "Water plants");
  EXPECT_FALSE(list_.Tasks[1].Done);
  EXPECT_FALSE(list_.Changed);
  EXPECT_EQ(Read(File()), "[x] Call Bo\n[ ] Water plants\n");
  EXPECT_TRUE(virt::RowText(3).starts_with("  [x] Call Bo ")) << Screen();
  EXPECT_TRUE(virt::RowText(4).starts_with("  [ ] Water plants ")) << Screen();
  EXPECT_TRUE(Highlighted(3)) << Screen();
  EXPECT_FALSE(Highlighted(4)) << Screen();
  EXPECT_TRUE(virt::RowText(MessageRow).starts_with(" Saved 2 tasks")) << Screen();
  EXPECT_NE(virt::RowText(1).find("1 of 2 done "), std::string::npos) << Screen();
  EXPECT_EQ(virt::RowText(1).find("changed"), std::string::npos) << Screen();
}

TEST_F(TodoTest, EmptyOrCancelledNewTaskAddsNothingAndDelInAnEmptyListBeeps) {
  EXPECT_FALSE(Run({Ins, "\r", Ins, "Gone", Esc}));
  EXPECT_TRUE(list_.Tasks.empty());
  EXPECT_FALSE(list_.Changed);
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_FALSE(Run({Del}));
  EXPECT_EQ(virt::Tones().size(), 1u);
  EXPECT_FALSE(list_.Changed);
}

TEST_F(TodoTest, FileIsReadAndWrittenBackInUtf8) {
  std::ofstream(File()) << "[x] Caf\u00e9 bill\n\n[ ] Fix the tap\nplain line\n";
  std::string why;
  ASSERT_TRUE(todo::OpenTasks(File().string(), list_, why)) << why;
  ASSERT_EQ(list_.Tasks.size(), 3u);
  EXPECT_EQ(list_.Tasks[0].Title, "Caf\x82 bill");  // code page 437 on the screen
  EXPECT_TRUE(list_.Tasks[0].Done);
  EXPECT_EQ(list_.Tasks[2].Title, "plain line");
  EXPECT_FALSE(list_.Tasks[2].Done);
  EXPECT_FALSE(Run({CtrlS}));
  EXPECT_TRUE(virt::RowText(3).starts_with("  [x] Caf\u00e9 bill")) << Screen();
  EXPECT_EQ(Read(File()), "[x] Caf\u00e9 bill\n[ ] Fix the tap\n[ ] plain line\n");
}

// The file named by default and the files that cannot be opened.
TEST_F(TodoTest, DefaultPathAndFilesThatCannotBeOpened) {
  const char* saved_home = ::getenv("HOME");
  const std::string home = saved_home != nullptr ? saved_home : "";
  const struct {
    const char* home;  // nullptr: unset
    const char* path;  // nullptr: refused
  } table[] = {
      {"/home/anna", "/home/anna/.todo"},
      {"/home/anna/", "/home/anna/.todo"},
      {"/", "/.todo"},
      {nullptr, nullptr},
      {"", nullptr},
      {"home/anna", nullptr},  // relative: it would depend on the current directory
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.home != nullptr ? c.home : "(unset)");
    if (c.home != nullptr) {
      ::setenv("HOME", c.home, 1);
    } else {
      ::unsetenv("HOME");
    }
    std::string path = "untouched";
    std::string why;
    EXPECT_EQ(todo::DefaultTasksPath(path, why), c.path != nullptr);
    EXPECT_EQ(path, c.path != nullptr ? c.path : "untouched");
    EXPECT_EQ(why.empty(), c.path != nullptr);
  }
  if (saved_home != nullptr) {
    ::setenv("HOME", home.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }

  // No such file: a list without tasks, saved there later. A directory is refused and the list
  // stays as it was.
  list_.Tasks = {{"Kept", false}};
  std::string why;
  EXPECT_FALSE(todo::OpenTasks(directory_.string(), list_, why));
  EXPECT_FALSE(why.empty());
  ASSERT_EQ(list_.Tasks.size(), 1u);
  EXPECT_TRUE(todo::OpenTasks((directory_ / "new.txt").string(), list_, why)) << why;
  EXPECT_TRUE(list_.Tasks.empty());
  EXPECT_EQ(list_.Path, (directory_ / "new.txt").string());
}

TEST_F(TodoTest, SaveThatFailsShowsWhyAndKeepsTheChanges) {
  list_.Path = (directory_ / "no-such-directory" / "tasks.txt").string();
  EXPECT_FALSE(Run({Ins, "Buy milk\r", CtrlS}));
  EXPECT_TRUE(OnScreen("cannot write")) << Screen();
  EXPECT_TRUE(list_.Changed);
  EXPECT_FALSE(OnScreen("Saved")) << Screen();
}

// "Saved" stays two seconds from the save, on the back end's clock, however many keys come in
// between, and then clears itself.
TEST_F(TodoTest, SavedMessageClearsAfterTwoSeconds) {
  const struct {
    const char* name;
    unsigned before_key;  // a pause, then Down (none for 0)
    unsigned after;       // then a pause with nothing typed
    bool shown;
  } table[] = {
      {"just before", 0, 1999, true},
      {"at two seconds", 0, 2000, true},
      {"just after", 0, 2001, false},
      {"a key in between: before", 1500, 400, true},
      {"a key in between: after", 1500, 600, false},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    list_ = TaskList{{{"Buy milk", false}, {"Call Bo", false}}, File().string(), true};
    toolkit::StartOnVirtualBackend();
    Push({CtrlS});
    if (c.before_key != 0) Push({Step::Pause(c.before_key), Down});
    Push({Step::Pause(c.after)});
    EXPECT_THROW(todo::RunTodo(list_), virt::KeysExhausted);
    EXPECT_EQ(virt::RowText(MessageRow).starts_with(" Saved 2 tasks"), c.shown) << Screen();
    if (!c.shown) {
      EXPECT_EQ(virt::RowText(MessageRow), std::string(80, ' '));
    }
    EXPECT_EQ(virt::NowMs(), c.before_key + c.after);
    EXPECT_EQ(Highlighted(4), c.before_key != 0) << Screen();
  }
}

// A click on a label of the status line is its key: each leaves the program as the key does.
TEST_F(TodoTest, StatusLineLabelsAreTheirKeys) {
  ASSERT_FALSE(Run({}));
  const std::string labels = virt::RowText(StatusRow);
  const struct {
    const char* label;
    Step key;
  } table[] = {
      {"Ins-Add", Ins},   {"Del-Delete", Del}, {"Space-Done", " "},
      {"^S-Save", CtrlS}, {"Esc-Quit", Esc},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.label);
    const int x = LabelColumn(c.label, labels);
    const int last = x + static_cast<int>(std::string_view(c.label).size()) - 1;
    struct Outcome {
      bool quit;
      std::string screen;
      std::string file;
    };
    const auto run = [&](const std::vector<Step>& steps) {
      fs::remove(File());
      list_ = TaskList{{{"Buy milk", false}, {"Call Bo", false}}, File().string(), false};
      const bool quit = Run(steps);
      return Outcome{quit, Screen(), Read(File())};
    };
    const Outcome by_key = run({Down, c.key});
    for (const int column : {x, last}) {
      const Outcome by_click = run({Down, Step::Click(column, StatusRow)});
      EXPECT_EQ(by_click.quit, by_key.quit);
      EXPECT_EQ(by_click.screen, by_key.screen);
      EXPECT_EQ(by_click.file, by_key.file);
    }
  }
  // Between two labels and past the last, a click is no key.
  list_ = TaskList{{{"Buy milk", false}}, File().string(), false};
  EXPECT_FALSE(Run({Step::Click(LabelColumn("Esc-Quit", labels) - 1, StatusRow),
                    Step::Click(LabelColumn("Esc-Quit", labels) + 8, StatusRow)}));
  EXPECT_FALSE(list_.Changed);
  EXPECT_FALSE(OnScreen("New task")) << Screen();
}

// A click on a task highlights it; a double click marks it, as Space does. Two clicks further
// apart than the double-click interval are two single clicks.
TEST_F(TodoTest, ClickHighlightsATaskAndADoubleClickMarksIt) {
  const unsigned apart = static_cast<unsigned>(toolkit::DoubleClickMs) + 1;
  const struct {
    const char* name;
    std::vector<Step> steps;
    bool done;
  } table[] = {
      {"one click", {Step::Click(10, 4)}, false},
      {"double click", {Step::Click(10, 4), Step::Click(10, 4)}, true},
      {"two clicks apart", {Step::Click(10, 4), Step::Pause(apart), Step::Click(10, 4)}, false},
      {"clicks on two tasks", {Step::Click(10, 3), Step::Click(10, 4)}, false},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    list_ = TaskList{{{"Buy milk", false}, {"Call Bo", false}}, File().string(), false};
    EXPECT_FALSE(Run(c.steps));
    EXPECT_TRUE(Highlighted(4)) << Screen();
    EXPECT_FALSE(Highlighted(3)) << Screen();
    EXPECT_EQ(list_.Tasks[1].Done, c.done);
    EXPECT_FALSE(list_.Tasks[0].Done);
    EXPECT_EQ(virt::RowText(4).starts_with("  [x] Call Bo"), c.done) << Screen();
  }
  // Below the last task, a click is nothing.
  list_ = TaskList{{{"Buy milk", false}, {"Call Bo", false}}, File().string(), false};
  EXPECT_FALSE(Run({Step::Click(10, 6), Step::Click(10, 6)}));
  EXPECT_TRUE(Highlighted(3)) << Screen();
  EXPECT_FALSE(list_.Changed);
}

TEST_F(TodoTest, QuitAsksOnlyWhileThereAreUnsavedChanges) {
  EXPECT_TRUE(Run({Esc}));
  EXPECT_FALSE(Run({Ins, "Buy milk\r", Esc}));
  EXPECT_TRUE(OnScreen("Quit and lose the changes?")) << Screen();
  EXPECT_FALSE(Run({Esc, "N"}));  // No, the default, stays
  EXPECT_FALSE(OnScreen("Quit and lose the changes?")) << Screen();
  EXPECT_TRUE(Run({Esc, "Y"}));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(Run({CtrlS, Esc}));
  EXPECT_EQ(Read(File()), "[ ] Buy milk\n");
}

// The action that runs before an end by Ctrl+C or a signal, at the moment it would run: the
// program waiting for a key with a task added and not saved.
TEST_F(TodoTest, BeforeTheEndUnsavedTasksAreSavedOrAskedFor) {
  const struct {
    const char* name;
    int sig;
    bool changed;
    const char* answer;  // the keys the question gets; nothing for no question
    bool saved;
  } table[] = {
      {"Ctrl+C, Enter on the first answer, Yes", SIGINT, true, "\r", true},
      {"Ctrl+C, No", SIGINT, true, "N", false},
      {"Ctrl+C, Esc", SIGINT, true, Esc, false},
      {"SIGTERM saves without asking", SIGTERM, true, "", true},
      {"SIGHUP saves without asking", SIGHUP, true, "", true},
      {"Ctrl+C without changes asks nothing", SIGINT, false, "", false},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    fs::remove(File());
    list_ = TaskList{{}, File().string(), false};
    ASSERT_FALSE(Run(c.changed ? std::vector<Step>{Ins, "Buy milk\r"} : std::vector<Step>{}));
    Push({c.answer});
    // A question asked where none should be runs out of keys, and ends the test here.
    todo::SaveBeforeEnd(list_, c.sig);
    EXPECT_EQ(virt::KeysLeft(), 0u);
    EXPECT_EQ(fs::exists(File()), c.saved);
    if (c.saved) {
      EXPECT_EQ(Read(File()), "[ ] Buy milk\n");
    }
    EXPECT_EQ(list_.Changed, c.changed && !c.saved);
  }
  // While it asks, the question is on the screen over the tasks.
  ASSERT_FALSE(Run({Ins, "Buy milk\r"}));
  EXPECT_THROW(todo::SaveBeforeEnd(list_, SIGINT), virt::KeysExhausted);
  EXPECT_TRUE(OnScreen("Save the changes?")) << Screen();
  EXPECT_TRUE(OnScreen("[ ] Buy milk")) << Screen();
}

}  // namespace
