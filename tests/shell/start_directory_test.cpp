#include "shell/start_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "platform/files/files.h"
#include "scenario_driver.h"
#include "shell/app_variables.h"
#include "tests/support/unprivileged_child.h"

namespace velkarn::shell_test {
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

// The name of each step of a start directory past the path limit.
const std::string DeepStep(200, 'd');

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
      for (int depth = 0; depth < 25; ++depth) {
        ASSERT_EQ(::mkdir(DeepStep.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(DeepStep.c_str()), 0);
      }
      start_directory_ = platform::CurrentDirectory();
      ASSERT_GE(start_directory_.size(), 4096u);
    }
  }
  fs::path Top() const { return base_ / "start"; }

  // Deletes the start directory and makes another at its path, noting which it is. For a start
  // directory past the path limit, run while it is the current directory: the path is too
  // long to name, its parent is reached through "..".
  void RemakeStartDirectory(bool deep) {
    struct stat status {};
    if (!deep) {
      fs::remove(Top());
      fs::create_directory(Top());
      EXPECT_EQ(::stat(Top().c_str(), &status), 0);
    } else {
      const int parent = ::open("..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      EXPECT_GE(parent, 0);
      EXPECT_EQ(::unlinkat(parent, DeepStep.c_str(), AT_REMOVEDIR), 0);
      EXPECT_EQ(::mkdirat(parent, DeepStep.c_str(), 0700), 0);
      EXPECT_EQ(::fstatat(parent, DeepStep.c_str(), &status, 0), 0);
      ::close(parent);
    }
    remade_ = {status.st_dev, status.st_ino};
  }

  Identity remade_;  // the directory RemakeStartDirectory made
};

// Whatever became of the start directory's name while the program ran, File Path and Quit
// find their way back into the directory itself; where it was deleted, into the directory made
// at its path since; one that was deleted with no directory at its path is a run-time error 3.
TEST_F(StartDirectoryTest, FilePathAndQuitReturnToTheStartDirectoryWhateverItsName) {
  enum class Back { ToItself, ToTheRemadeOne, Fails };
  struct Case {
    const char* name;
    bool deep;
    std::function<void()> change;
    Back back;
  };
  const Case cases[] = {
      {"path of 4096 bytes or more", true, [] {}, Back::ToItself},
      {"renamed", false, [this] { fs::rename(Top(), base_ / "renamed"); }, Back::ToItself},
      {"moved", false,
       [this] {
         fs::create_directories(base_ / "elsewhere/deeper");
         fs::rename(Top(), base_ / "elsewhere/deeper/start");
       },
       Back::ToItself},
      {"long path, moved", true,
       [this] {
         fs::create_directories(base_ / "elsewhere");
         fs::rename(Top(), base_ / "elsewhere/start");
       },
       Back::ToItself},
      {"renamed, another made at its path", false,
       [this] {
         fs::rename(Top(), base_ / "renamed");
         fs::create_directory(Top());
       },
       Back::ToItself},
      {"deleted", false, [this] { fs::remove(Top()); }, Back::Fails},
      {"deleted, a file made at its path", false,
       [this] {
         fs::remove(Top());
         std::ofstream(Top()) << "x";
       },
       Back::Fails},
      {"deleted and made again", false, [this] { RemakeStartDirectory(false); },
       Back::ToTheRemadeOne},
      {"long path, deleted and made again", true, [this] { RemakeStartDirectory(true); },
       Back::ToTheRemadeOne},
  };
  struct Way {
    const char* name;
    const char* keys;
    bool ends;
  };
  // A cancelled File Path edit still tests the unchanged FilePath; "/" is entered before the
  // way back.
  // clang-format off
  const Way ways[] = {{"File Path cancelled", "\x1b" "FP" "\x1b", false},
                      {"File Path to /", "\x1b" "FP" "/\r", false},
                      {"Quit", "\x1b" "QY", true}};
  // clang-format on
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

      if (c.back == Back::Fails) {
        EXPECT_EQ(HowItEnded(outcome), "run-time error 3");
        EXPECT_NE(message.find("start directory"), std::string::npos) << message;
        continue;
      }
      EXPECT_EQ(HowItEnded(outcome), way.ends ? "exit 0" : "waiting for a key") << message;
      if (c.back == Back::ToItself) {
        EXPECT_EQ(IdentityOf("."), start) << "back in the start directory";
      } else {
        EXPECT_EQ(IdentityOf("."), remade_) << "in the directory made at its path";
      }
    }
  }
}

// Once a directory made at the start directory's path has taken the deleted one's place, it is
// the one held: the way back finds it after a rename of its own.
TEST_F(StartDirectoryTest, TheDirectoryMadeAtTheStartPathIsHeldOnceReturnedTo) {
  // "returned", or how the program ended instead.
  const auto return_to_start = [] {
    try {
      shell::ReturnToStartDirectory();
    } catch (const virt::ProcessEnded& ended) {
      return "ended: " + ended.message;
    }
    return std::string("returned");
  };
  EnterStartDirectory(/*deep=*/false);
  shell::RememberStartDirectory();
  fs::current_path(base_);
  RemakeStartDirectory(/*deep=*/false);
  EXPECT_EQ(return_to_start(), "returned");
  EXPECT_EQ(IdentityOf("."), remade_);

  fs::current_path(base_);
  fs::rename(Top(), base_ / "renamed");
  EXPECT_EQ(return_to_start(), "returned");
  EXPECT_EQ(IdentityOf("."), remade_);
}

// A directory made at the start directory's path that may not be entered ends the program with
// run-time error 5, as one deleted with nothing made in its place does with 3. Run as a user
// whom the permission bits bind, in a directory of that user's own.
TEST_F(StartDirectoryTest, ADirectoryMadeAtTheStartPathThatMayNotBeEnteredIsAnAccessDenied) {
  fs::permissions(base_, fs::perms::all);
  const std::string own = (base_ / "own").string();
  // The run-time error's number, 0 for a way back, or what went wrong before (110 and up).
  const int status = test_support::RunUnprivileged([&] {
    if (::mkdir(own.c_str(), 0700) != 0 || ::chdir(own.c_str()) != 0) return 110;
    shell::RememberStartDirectory();
    if (::chdir("..") != 0 || ::rmdir(own.c_str()) != 0 || ::mkdir(own.c_str(), 0) != 0) {
      return 111;
    }
    if (::access(own.c_str(), X_OK) == 0) return test_support::PermissionsDoNotBind;
    try {
      shell::ReturnToStartDirectory();
    } catch (const virt::ProcessEnded& ended) {
      return ended.runtime_error ? ended.status : 112;
    }
    return 0;
  });
  if (status == test_support::CouldNotDropRights || status == test_support::PermissionsDoNotBind) {
    GTEST_SKIP() << "no user here whom the permission bits bind";
  }
  EXPECT_EQ(status, 5);
}

// Get File lists the start directory by the path it holds, FilePath, also where that path is
// longer than the system takes whole.
TEST_F(StartDirectoryTest, GetFileListsAStartDirectoryPastThePathLimit) {
  EnterStartDirectory(/*deep=*/true);
  for (const char* name : {"alpha.txt", "beta.dat"}) std::ofstream(name) << name;
  Keys("\x1b");  // gives up at the prompt for the help file's directory
  PassStartUp();
  Keys("\x1b"
       "FG"
       "\x1b");
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_EQ(shell::FilePath, start_directory_);
  const Snapshot& listing = recorder_->at_key[recorder_->at_key.size() - 2];
  std::string list_rows;
  for (int row = 13; row <= 24; ++row) list_rows += listing.Text(row) + "\n";
  for (const char* name : {"alpha.txt", "beta.dat"}) {
    EXPECT_NE(list_rows.find(name), std::string::npos) << name << "\n" << list_rows;
  }
}

}  // namespace
}  // namespace velkarn::shell_test
