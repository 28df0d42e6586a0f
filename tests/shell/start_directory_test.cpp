#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/files.h"
#include "scenario_driver.h"

namespace shell_test {
namespace {

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const Identity&, const Identity&) = default;
};

Identity IdentityOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_dev, status.st_ino};
}

std::string HowItEnded(const ScenarioOutcome& outcome) {
  if (!outcome.ended) return "waiting for a key";
  const std::string status = std::to_string(outcome.ended->status);
  if (!outcome.ended->runtime_error) return "exit " + status;
  return "run-time error " + status;
}

// Runs an action once, when the program reads its first key: by then the program has taken
// its start directory.
class AtFirstKeyRead : public virt::WatchingBackend {
 public:
  explicit AtFirstKeyRead(std::function<void()> action) : action_(std::move(action)) {}

 private:
  void BeforeKeyRead() override {
    if (!action_) return;
    std::function<void()> action = std::move(action_);
    action_ = nullptr;
    action();
  }
  std::function<void()> action_;
};

class StartDirectoryTest : public ScenarioTest {
 protected:
  // The start directory: base_/start itself, or the end of a chain of directories below it
  // whose full path is longer than any path name may be, built and entered one step at a time.
  void EnterStartDirectory(bool deep) {
    UseStartDirectory(Top(), /*with_help_file=*/false);
    if (deep) {
      const std::string step(200, 'd');
      for (int depth = 0; depth < 25; ++depth) {
        ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(step.c_str()), 0);
      }
      start_directory_ = platform::CurrentDirectory();
      ASSERT_GE(start_directory_.size(), 4096u);
    }
  }
  fs::path Top() const { return base_ / "start"; }
};

// Whatever became of the start directory's name while the program ran, File Path and Quit
// find their way back into the directory itself; one that was deleted is a run-time error 3.
TEST_F(StartDirectoryTest, FilePathAndQuitReturnToTheStartDirectoryWhateverItsName) {
  struct Case {
    const char* name;
    bool deep;
    std::function<void()> change;
    bool deleted;
  };
  const Case cases[] = {
      {"path of 4096 bytes or more", true, [] {}, false},
      {"renamed", false, [this] { fs::rename(Top(), base_ / "renamed"); }, false},
      {"moved", false,
       [this] {
         fs::create_directories(base_ / "elsewhere/deeper");
         fs::rename(Top(), base_ / "elsewhere/deeper/start");
       },
       false},
      {"long path, moved", true,
       [this] {
         fs::create_directories(base_ / "elsewhere");
         fs::rename(Top(), base_ / "elsewhere/start");
       },
       false},
      {"deleted", false, [this] { fs::remove(Top()); }, true},
  };
  struct Way {
    const char* name;
    const char* keys;
    bool ends;
  };
  // A cancelled File Path edit still tests the unchanged FilePath; "/" is entered before the
  // way back.
  const Way ways[] = {{"File Path cancelled", "\x1b" "FP" "\x1b", false},
                      {"File Path to /", "\x1b" "FP" "/\r", false},
                      {"Quit", "\x1b" "QY", true}};
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ", start directory " + c.name);
      Restart();
      EnterStartDirectory(c.deep);
      const Identity start = IdentityOf(".");
      AtFirstKeyRead change(c.change);
      Keys("\x1b");  // gives up at the prompt for the help file's directory
      PassStartUp();
      Keys(way.keys);
      const ScenarioOutcome outcome = Run();
      const std::string message = outcome.ended ? outcome.ended->message : std::string();

      if (c.deleted) {
        EXPECT_EQ(HowItEnded(outcome), "run-time error 3");
        EXPECT_NE(message.find("start directory"), std::string::npos) << message;
        continue;
      }
      EXPECT_EQ(HowItEnded(outcome), way.ends ? "exit 0" : "waiting for a key") << message;
      EXPECT_EQ(IdentityOf("."), start) << "back in the start directory";
    }
  }
}

}  // namespace
}  // namespace shell_test
