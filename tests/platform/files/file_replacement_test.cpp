#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "scratch_directory.h"
#include "tests/support/unprivileged_child.h"

namespace velkarn::platform {
namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::set<std::string> EntryNames(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class FileReplacementTest : public ScratchDirectoryTest {
 protected:
  // Begins a replacement of target and writes text into the temporary as one record.
  void BeginWith(FileReplacement& replacement, const std::string& target, const std::string& text) {
    ASSERT_EQ(BeginReplacement(replacement, target, text.size()), ErrorCode::None);
    ASSERT_EQ(WriteRecord(replacement.file, std::as_bytes(std::span(text))), ErrorCode::None);
  }
};

TEST_F(FileReplacementTest, TheTargetGetsTheNewContentAndKeepsItsPermissionBits) {
  MakeFile("velkarn.hlp", "old content");
  fs::permissions(At("velkarn.hlp"), fs::perms(0640));
  FileReplacement replacement;
  ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "new content"));
  const std::string temporary = replacement.temporary;
  EXPECT_EQ(fs::canonical(fs::path(temporary).parent_path()), fs::canonical(scratch_));

  ASSERT_EQ(CommitReplacement(replacement), ErrorCode::None);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "new content");
  EXPECT_EQ(ModeOf(At("velkarn.hlp")), 0640u);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(EntryNames(scratch_), std::set<std::string>{"velkarn.hlp"});
}

TEST_F(FileReplacementTest, AMissingTargetGetsTheUsualModeLessTheUmask) {
  for (const mode_t umask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    SCOPED_TRACE(umask);
    fs::remove(At("fresh.hlp"));
    const mode_t previous = ::umask(umask);
    FileReplacement replacement;
    BeginWith(replacement, "fresh.hlp", "fresh");
    const ErrorCode code = CommitReplacement(replacement);
    ::umask(previous);
    ASSERT_EQ(code, ErrorCode::None);
    EXPECT_EQ(Contents(At("fresh.hlp")), "fresh");
    EXPECT_EQ(ModeOf(At("fresh.hlp")), 0666u & ~umask);
  }
}

TEST_F(FileReplacementTest, ASymbolicLinkStaysAndTheFileItPointsToIsReplaced) {
  MakeDirectory("store");
  MakeFile("store/real.hlp", "old");
  ::chmod(At("store/real.hlp").c_str(), 0600);
  fs::create_symlink("hop.hlp", At("velkarn.hlp"));
  fs::create_symlink("store/real.hlp", At("hop.hlp"));

  FileReplacement replacement;
  ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "replaced"));
  EXPECT_EQ(fs::canonical(fs::path(replacement.temporary).parent_path()),
            fs::canonical(At("store")));
  ASSERT_EQ(CommitReplacement(replacement), ErrorCode::None);

  EXPECT_TRUE(fs::is_symlink(At("velkarn.hlp")));
  EXPECT_TRUE(fs::is_symlink(At("hop.hlp")));
  EXPECT_EQ(Contents(At("store/real.hlp")), "replaced");
  EXPECT_EQ(ModeOf(At("store/real.hlp")), 0600u);
  EXPECT_EQ(EntryNames(At("store")), std::set<std::string>{"real.hlp"});
}

// The temporary is a new file of its own: never a name planted beforehand, never through a
// symbolic link, never the same name twice, and nobody else's to read while it is written.
TEST_F(FileReplacementTest, TheTemporaryIsAFreshFileOfTheUserAlone) {
  MakeFile("victim", "untouched");
  const std::string predictable = ".velkarn.hlp." + std::to_string(::getpid()) + ".tmp";
  fs::create_symlink("victim", At(predictable));

  FileReplacement first, second;
  ASSERT_NO_FATAL_FAILURE(BeginWith(first, "velkarn.hlp", "first"));
  ASSERT_NO_FATAL_FAILURE(BeginWith(second, "velkarn.hlp", "second"));
  EXPECT_NE(first.temporary, second.temporary);
  for (const FileReplacement* replacement : {&first, &second}) {
    const std::string name = fs::path(replacement->temporary).filename().string();
    EXPECT_NE(name, predictable);
    EXPECT_TRUE(name.starts_with(".velkarn.hlp.")) << name;
    struct stat info {};
    ASSERT_EQ(::lstat(replacement->temporary.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
  AbandonReplacement(second);
  ASSERT_EQ(CommitReplacement(first), ErrorCode::None);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "first");
  EXPECT_EQ(Contents(At("victim")), "untouched");
  EXPECT_EQ(EntryNames(scratch_), (std::set<std::string>{predictable, "velkarn.hlp", "victim"}));
}

struct RefusedTarget {
  const char* what;
  void (*prepare)();  // in the current directory, the scratch directory
};

void MakeReadOnlyHelpFile(mode_t mode) {
  std::ofstream("velkarn.hlp") << "old";
  ::chmod("velkarn.hlp", mode);
}

// A target that is not a regular file or that the user may not write is refused before
// anything is created. The read-only rule is the directory search's: no write bit at all, or
// access() refuses writing; so the cases hold for the superuser too.
TEST_F(FileReplacementTest, ATargetThatMayNotBeWrittenIsRefusedAndNothingIsCreated) {
  const RefusedTarget cases[] = {
      {"read-only for everyone", [] { MakeReadOnlyHelpFile(0444); }},
      {"no permission bits", [] { MakeReadOnlyHelpFile(0); }},
      {"a link to a read-only file",
       [] {
         std::ofstream("real") << "old";
         ::chmod("real", 0400);
         fs::create_symlink("real", "velkarn.hlp");
       }},
      {"a FIFO", [] { ::mkfifo("velkarn.hlp", 0644); }},
      {"a link to a FIFO",
       [] {
         ::mkfifo("pipe", 0644);
         fs::create_symlink("pipe", "velkarn.hlp");
       }},
      {"a directory",
       [] {
         fs::create_directory("velkarn.hlp");
         std::ofstream("velkarn.hlp/inside") << "kept";
       }},
  };
  for (const RefusedTarget& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(scratch_)) fs::remove_all(entry.path());
    c.prepare();
    const std::set<std::string> before = EntryNames(scratch_);

    FileReplacement replacement;
    EXPECT_EQ(BeginReplacement(replacement, "velkarn.hlp", 4), ErrorCode::AccessDenied);
    EXPECT_EQ(replacement.file.descriptor, -1);
    EXPECT_TRUE(replacement.temporary.empty());
    EXPECT_EQ(EntryNames(scratch_), before);
  }
}

TEST_F(FileReplacementTest, ATargetMadeReadOnlyMeanwhileIsNotReplaced) {
  MakeFile("velkarn.hlp", "old");
  FileReplacement replacement;
  ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "new"));
  ::chmod(At("velkarn.hlp").c_str(), 0444);
  EXPECT_EQ(CommitReplacement(replacement), ErrorCode::AccessDenied);
  AbandonReplacement(replacement);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "old");
  EXPECT_EQ(EntryNames(scratch_), std::set<std::string>{"velkarn.hlp"});
}

TEST_F(FileReplacementTest, AbandoningRemovesTheTemporaryAndKeepsTheTarget) {
  MakeFile("velkarn.hlp", "kept");
  FileReplacement replacement;
  ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "dropped"));
  AbandonReplacement(replacement);
  EXPECT_EQ(replacement.file.descriptor, -1);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "kept");
  EXPECT_EQ(EntryNames(scratch_), std::set<std::string>{"velkarn.hlp"});
}

TEST_F(FileReplacementTest, AMissingTemporaryIsFileNotFound) {
  MakeFile("velkarn.hlp", "kept");
  FileReplacement replacement;
  ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "lost"));
  ::unlink(replacement.temporary.c_str());
  EXPECT_EQ(CommitReplacement(replacement), ErrorCode::FileNotFound);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "kept");
}

TEST_F(FileReplacementTest, ATargetInAMissingDirectoryIsPathNotFound) {
  fs::create_symlink("missing/velkarn.hlp", At("velkarn.hlp"));
  FileReplacement replacement;
  EXPECT_EQ(BeginReplacement(replacement, "velkarn.hlp", 4), ErrorCode::PathNotFound);
  EXPECT_EQ(BeginReplacement(replacement, "nowhere/velkarn.hlp", 4), ErrorCode::PathNotFound);
  EXPECT_EQ(EntryNames(scratch_), std::set<std::string>{"velkarn.hlp"});
}

// Users and groups besides the superuser for the cases that plant files in their names.
constexpr uid_t OtherUser = test_support::Nobody;
constexpr uid_t ThirdUser = 65533;
constexpr gid_t OtherGroup = test_support::Nobody;
constexpr gid_t ThirdGroup = 65533;

struct PlantedLink {
  const char* what;
  mode_t directory_mode;  // of "shared", where the link "velkarn.hlp" is planted
  uid_t directory_owner;
  uid_t link_owner;
  bool through_own_link;  // reached through a link of the caller's own, not named directly
  bool followed;
};

// A link to a file of the superuser's is planted in a directory "shared": it is followed only
// where the kernel's rule for shared directories would follow it, at each link of a chain; a
// refused one leaves everything as it was.
TEST_F(FileReplacementTest, ALinkIsFollowedOnlyWhereTheRuleForSharedDirectoriesAllows) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only the superuser can plant a link in another user's name";
  }
  const PlantedLink cases[] = {
      {"another user's link in a sticky directory writable by everyone", 01777, 0, OtherUser, false,
       false},
      {"the same, reached through a link of the caller's own", 01777, 0, OtherUser, true, false},
      {"a link of neither the caller nor the directory's owner", 01777, OtherUser, ThirdUser, false,
       false},
      {"the caller's own link in the sticky directory", 01777, 0, 0, false, true},
      {"a link of the sticky directory's owner", 01777, OtherUser, OtherUser, false, true},
      {"another user's link in a directory writable by everyone, not sticky", 0777, 0, OtherUser,
       false, true},
      {"another user's link in a sticky directory writable by its group only", 01775, 0, OtherUser,
       true, true},
  };
  for (const PlantedLink& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(scratch_)) fs::remove_all(entry.path());
    MakeFile("victim", "root's own");
    MakeDirectory("shared");
    ASSERT_EQ(::chown(At("shared").c_str(), c.directory_owner, 0), 0);
    ASSERT_EQ(::chmod(At("shared").c_str(), c.directory_mode), 0);
    fs::create_symlink(At("victim"), At("shared/velkarn.hlp"));
    ASSERT_EQ(::lchown(At("shared/velkarn.hlp").c_str(), c.link_owner, c.link_owner), 0);
    std::string target = "shared/velkarn.hlp";
    if (c.through_own_link) {
      fs::create_symlink(target, At("velkarn.hlp"));
      target = "velkarn.hlp";
    }
    const std::set<std::string> before = EntryNames(scratch_);
    const std::set<std::string> shared_before = EntryNames(At("shared"));

    FileReplacement replacement;
    if (c.followed) {
      ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, target, "the help"));
      ASSERT_EQ(CommitReplacement(replacement), ErrorCode::None);
      EXPECT_EQ(Contents(At("victim")), "the help");
    } else {
      EXPECT_EQ(BeginReplacement(replacement, target, 8), ErrorCode::AccessDenied);
      EXPECT_EQ(replacement.refusal, ReplacementRefusal::LinkNotFollowed);
      EXPECT_EQ(replacement.file.descriptor, -1);
      EXPECT_TRUE(replacement.temporary.empty());
      EXPECT_EQ(Contents(At("victim")), "root's own");
    }
    EXPECT_EQ(EntryNames(scratch_), before);
    EXPECT_EQ(EntryNames(At("shared")), shared_before);
    EXPECT_TRUE(fs::is_symlink(At("shared/velkarn.hlp")));
  }
}

struct OwnedFile {
  uid_t owner;
  gid_t group;
  mode_t mode;
};

// The replaced file is a new one the superuser made: it is given the old file's owner, group
// and mode, set-user-ID and set-group-ID bits among them.
TEST_F(FileReplacementTest, TheSuperuserKeepsTheOwnerGroupAndModeOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  const OwnedFile cases[] = {
      {OtherUser, OtherGroup, 0640},
      {OtherUser, 0, 0604},
      {0, ThirdGroup, 0660},
      {ThirdUser, OtherGroup, 06755},
  };
  for (const OwnedFile& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owner << ":" << c.group << " " << std::oct << c.mode);
    MakeFile("velkarn.hlp", "old content");
    ASSERT_EQ(::chown(At("velkarn.hlp").c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(At("velkarn.hlp").c_str(), c.mode), 0);
    FileReplacement replacement;
    ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "new content"));
    ASSERT_EQ(CommitReplacement(replacement), ErrorCode::None);
    struct stat info {};
    ASSERT_EQ(::stat(At("velkarn.hlp").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_gid, c.group);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
    EXPECT_EQ(Contents(At("velkarn.hlp")), "new content");
  }
}

struct GroupKept {
  gid_t group;           // of the file replaced, owned by the superuser
  gid_t expected_group;  // of the new file, owned by the user who replaced it
};

// A user who may write another user's file but not give files away becomes the new file's
// owner; its group stays where it is one of the user's groups.
TEST_F(FileReplacementTest, AUserKeepsTheReplacedFilesGroupWhereItIsOneOfTheirs) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only the superuser can make a file of another user's and a user of two "
                    "groups";
  }
  const GroupKept cases[] = {{ThirdGroup, ThirdGroup}, {0, OtherGroup}};
  fs::permissions(scratch_, fs::perms(0711));
  MakeDirectory("common");
  fs::permissions(At("common"), fs::perms(0777));
  for (const GroupKept& c : cases) {
    SCOPED_TRACE(c.group);
    MakeFile("common/velkarn.hlp", "old content");
    ASSERT_EQ(::chown(At("common/velkarn.hlp").c_str(), 0, c.group), 0);
    ASSERT_EQ(::chmod(At("common/velkarn.hlp").c_str(), 0666), 0);
    const int status = test_support::RunUnprivileged(
        [&] {
          FileReplacement replacement;
          const std::string text = "new content";
          if (BeginReplacement(replacement, At("common/velkarn.hlp"), text.size()) !=
              ErrorCode::None) {
            return 1;
          }
          if (WriteRecord(replacement.file, std::as_bytes(std::span(text))) != ErrorCode::None) {
            return 2;
          }
          return CommitReplacement(replacement) == ErrorCode::None ? 0 : 3;
        },
        {ThirdGroup});
    ASSERT_EQ(status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(At("common/velkarn.hlp").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, OtherUser);
    EXPECT_EQ(info.st_gid, c.expected_group);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(Contents(At("common/velkarn.hlp")), "new content");
    EXPECT_EQ(EntryNames(At("common")), std::set<std::string>{"velkarn.hlp"});
  }
}

// The temporary is made in the file's directory, so a directory that may not be written
// refuses the replacement even of a file that may; the refusal says so. Run as a user whom the
// permission bits bind.
TEST_F(FileReplacementTest, ADirectoryThatMayNotBeWrittenRefusesAWritableFile) {
  fs::permissions(scratch_, fs::perms(0711));
  MakeDirectory("locked");
  MakeFile("locked/velkarn.hlp", "old content");
  fs::permissions(At("locked/velkarn.hlp"), fs::perms(0666));
  fs::permissions(At("locked"), fs::perms(0555));
  const std::vector<std::string> targets = {At("locked/velkarn.hlp"), At("locked/fresh.hlp")};
  // The status is 0, or the number (from 1) of the first target that went wrong.
  const int status = test_support::RunUnprivileged([&] {
    if (::access(At("locked").c_str(), W_OK) == 0) return test_support::PermissionsDoNotBind;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      FileReplacement replacement;
      if (BeginReplacement(replacement, targets[i], 4) != ErrorCode::AccessDenied ||
          replacement.refusal != ReplacementRefusal::DirectoryNotWritable ||
          !replacement.temporary.empty()) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  });
  if (status == test_support::CouldNotDropRights || status == test_support::PermissionsDoNotBind) {
    GTEST_SKIP() << "no user here whom the permission bits bind";
  }
  ASSERT_GE(status, 0) << "the check did not end by an exit";
  EXPECT_EQ(status, 0) << targets[static_cast<std::size_t>(status > 0 ? status - 1 : 0)];
  EXPECT_EQ(Contents(At("locked/velkarn.hlp")), "old content");
  EXPECT_EQ(EntryNames(At("locked")), std::set<std::string>{"velkarn.hlp"});
}

}  // namespace
}  // namespace velkarn::platform
