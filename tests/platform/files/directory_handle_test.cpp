/*
 * Checks that a directory can be held and entered again without its name. HoldCurrentDirectory
 * ties a DirectoryHandle to the current directory, EnterHeldDirectory makes that directory current
 * again, and ReleaseDirectory lets it go. The tests compare device and inode numbers, because a
 * path may change or be too long to use. The current directory is state of the whole process, so
 * tests step out of the held directory before they enter it through the handle.
 */
#include "platform/files/directory_handle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/files.h"
#include "scratch_directory.h"

namespace velkarn::platform {
namespace {

namespace fs = std::filesystem;

// An inode number is unique within one file system only, so the device belongs to the comparison.
struct Identity {
  dev_t device;
  ino_t inode;
  friend bool operator==(const Identity&, const Identity&) = default;
};

Identity IdentityOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_dev, status.st_ino};
}

class DirectoryHandleTest : public ScratchDirectoryTest {
 protected:
  // Runs after a failed assertion too, so a test that stops halfway does not leak the descriptor.
  void TearDown() override {
    ReleaseDirectory(handle_);
    ScratchDirectoryTest::TearDown();
  }

  DirectoryHandle handle_;
};

// Whatever happens to the held directory's name, entering the handle lands in the directory
// itself; a directory that is gone cannot be entered.
TEST_F(DirectoryHandleTest, EntersTheHeldDirectoryWhateverBecameOfItsName) {
  struct Case {
    const char* name;
    // A std::function, because the changes capture the fixture to reach its helpers.
    std::function<void()> change;
    ErrorCode code;
    const char* lands_in;  // relative to the scratch directory; nullptr: not checked
  };
  // In the last case the old path exists again but leads to a different directory. A handle that
  // remembered the path would enter it; the expected answer is PathNotFound.
  const Case cases[] = {
      {"unchanged", [] {}, ErrorCode::None, "held"},
      {"renamed", [this] { fs::rename(At("held"), At("renamed")); }, ErrorCode::None, "renamed"},
      {"moved",
       [this] {
         MakeDirectory("elsewhere/deeper");
         fs::rename(At("held"), At("elsewhere/deeper/held"));
       },
       ErrorCode::None, "elsewhere/deeper/held"},
      {"deleted", [this] { fs::remove(At("held")); }, ErrorCode::PathNotFound, nullptr},
      {"deleted, another made in its place",
       [this] {
         fs::remove(At("held"));
         MakeDirectory("held");
       },
       ErrorCode::PathNotFound, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round may have ended inside the held directory, which is about to be removed.
    fs::current_path(scratch_);
    fs::remove_all(At("held"));
    fs::remove_all(At("renamed"));
    fs::remove_all(At("elsewhere"));
    MakeDirectory("held");
    fs::current_path(At("held"));
    const Identity held = IdentityOf(".");
    ASSERT_EQ(HoldCurrentDirectory(handle_), ErrorCode::None);
    // The process has to be elsewhere, or "." would match the held directory even if entering did
    // nothing.
    fs::current_path(scratch_);

    c.change();
    EXPECT_EQ(EnterHeldDirectory(handle_), c.code);
    if (c.lands_in != nullptr) {
      // The first check tells where the process landed, the second that the expected path leads to
      // that same directory.
      EXPECT_EQ(IdentityOf("."), held);
      EXPECT_EQ(IdentityOf(At(c.lands_in)), held);
    }
  }
}

TEST_F(DirectoryHandleTest, EntersAHeldDirectoryWhosePathIsLongerThanAnyPathName) {
  MakeDirectory("deep");
  fs::current_path(At("deep"));
  // Each step adds 201 characters with its slash, so 25 steps give 5025, above the 4096 bytes
  // Linux accepts for a path. One step at a time stays within the 255 bytes allowed for a name.
  const std::string step(200, 'd');
  for (int depth = 0; depth < 25; ++depth) {
    ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(step.c_str()), 0);
  }
  ASSERT_GT(CurrentDirectory().size(), 5000u);
  const Identity held = IdentityOf(".");
  ASSERT_EQ(HoldCurrentDirectory(handle_), ErrorCode::None);
  fs::current_path(scratch_);

  EXPECT_EQ(EnterHeldDirectory(handle_), ErrorCode::None);
  EXPECT_EQ(IdentityOf("."), held);
  fs::current_path(scratch_);
}

TEST_F(DirectoryHandleTest, NothingHeldOrLetGoIsAPathNotFound) {
  EXPECT_EQ(EnterHeldDirectory(handle_), ErrorCode::PathNotFound);
  ASSERT_EQ(HoldCurrentDirectory(handle_), ErrorCode::None);
  ReleaseDirectory(handle_);
  EXPECT_EQ(handle_.descriptor, -1);
  EXPECT_EQ(EnterHeldDirectory(handle_), ErrorCode::PathNotFound);
  ReleaseDirectory(handle_);  // twice is harmless
}

TEST_F(DirectoryHandleTest, HoldingAgainLetsTheFirstDirectoryGo) {
  ASSERT_EQ(HoldCurrentDirectory(handle_), ErrorCode::None);
  const int first = handle_.descriptor;
  MakeDirectory("second");
  fs::current_path(At("second"));
  ASSERT_EQ(HoldCurrentDirectory(handle_), ErrorCode::None);
  // The system hands out the lowest free descriptor number, so closing the first before opening
  // the second brings the same number back.
  EXPECT_EQ(handle_.descriptor, first) << "the first descriptor was closed and its number reused";
  fs::current_path(scratch_);
  EXPECT_EQ(EnterHeldDirectory(handle_), ErrorCode::None);
  EXPECT_EQ(IdentityOf("."), IdentityOf(At("second")));
}

// A directory that may be entered but not listed (mode 0111) is held too. Run in a child
// process that, started by root, becomes an ordinary user, for whom the permission counts.
TEST_F(DirectoryHandleTest, HoldsADirectoryThatMayBeEnteredButNotListed) {
  MakeDirectory("enter-only");
  // The ordinary user of the child process needs the execute bit here to pass through to
  // "enter-only".
  ASSERT_EQ(::chmod(scratch_.c_str(), 0711), 0);
  ASSERT_EQ(::chmod(At("enter-only").c_str(), 0111), 0);
  const Identity held = IdentityOf(At("enter-only"));

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    constexpr uid_t Nobody = 65534;
    // The group is changed first, because after setuid the process no longer has the right to
    // change it.
    if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) ::_exit(10);
    if (::chdir(At("enter-only").c_str()) != 0) ::_exit(11);
    DirectoryHandle handle;
    // The child reports by exit status, since a test failure recorded in its own memory would not
    // reach the parent. _exit also keeps it from running the exit handlers it inherited.
    if (HoldCurrentDirectory(handle) != ErrorCode::None) ::_exit(12);
    if (::chdir("/") != 0) ::_exit(13);
    if (EnterHeldDirectory(handle) != ErrorCode::None) ::_exit(14);
    struct stat status {};
    if (::stat(".", &status) != 0) ::_exit(15);
    ::_exit(Identity{status.st_dev, status.st_ino} == held ? 0 : 16);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only for a normal exit, not for a child ended by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "10 no ordinary user, 11 cannot enter, 12 cannot hold, 14 cannot go back";
}

}  // namespace
}  // namespace velkarn::platform
