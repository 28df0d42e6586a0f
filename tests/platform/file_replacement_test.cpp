/*
 * Checks the replacement of a file by way of a temporary. BeginReplacement opens the temporary
 * beside the file to be replaced, WriteRecord fills it, and then CommitReplacement puts it in
 * place or AbandonReplacement removes it. The FileReplacement record carries the state from step
 * to step, and the tests read its temporary name and descriptor in between. Many tests end by
 * comparing the names in the directory, so that a temporary left behind shows up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "scratch_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which fails a comparison with the non-empty
// texts used here.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// stat follows symbolic links, so a link gives the mode of the file it leads to. The mask 07777
// drops the file type and keeps the permission, set-id and sticky bits.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A set makes the comparison independent of the order in which the iterator delivers entries. The
// iterator skips "." and ".." but reports other dot names, so a leftover temporary is seen.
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
  void BeginWith(FileReplacement& replacement, const std::string& target,
                 const std::string& text) {
    // A failed ASSERT returns from this helper alone; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(BeginReplacement(replacement, target, text.size()), ErrorCode::None);
    ASSERT_EQ(WriteRecord(replacement.file, std::as_bytes(std::span(text))), ErrorCode::None);
  }
};

TEST_F(FileReplacementTest, TheTargetGetsTheNewContentAndKeepsItsPermissionBits) {
  MakeFile("velkarn.hlp", "old content");
  // 0640 differs from the 0600 of the temporary, so the check after the commit shows that the bits
  // were carried over.
  fs::permissions(At("velkarn.hlp"), fs::perms(0640));
  FileReplacement replacement;
  ASSERT_NO_FATAL_FAILURE(BeginWith(replacement, "velkarn.hlp", "new content"));
  // The name is copied because it is needed after the commit, whatever the commit leaves in the
  // record.
  const std::string temporary = replacement.temporary;
  EXPECT_EQ(fs::canonical(fs::path(temporary).parent_path()), fs::canonical(scratch_));

  ASSERT_EQ(CommitReplacement(replacement), ErrorCode::None);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "new content");
  EXPECT_EQ(ModeOf(At("velkarn.hlp")), 0640u);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(EntryNames(scratch_), std::set<std::string>{"velkarn.hlp"});
}

TEST_F(FileReplacementTest, AMissingTargetGetsTheUsualModeLessTheUmask) {
  // The expected mode is 0666 without the umask bits: 022 gives 0644, 027 gives 0640 and 077 gives
  // 0600.
  for (const mode_t umask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    SCOPED_TRACE(umask);
    // Without this the second round would find the file of the first and keep its mode instead of
    // applying the new umask.
    fs::remove(At("fresh.hlp"));
    // The umask belongs to the whole process. It is put back before the first ASSERT in this body,
    // because an early return would leave it set for later tests.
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
  // The links form a chain, velkarn.hlp to hop.hlp to store/real.hlp, so following one link is not
  // enough. The temporary must lie in "store", beside the real file.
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
  // If the temporary were opened under this name, the text would go through the link and overwrite
  // "victim".
  fs::create_symlink("victim", At(predictable));

  FileReplacement first, second;
  ASSERT_NO_FATAL_FAILURE(BeginWith(first, "velkarn.hlp", "first"));
  // Both replacements of the same target are open at once, so their temporaries need different
  // names.
  ASSERT_NO_FATAL_FAILURE(BeginWith(second, "velkarn.hlp", "second"));
  EXPECT_NE(first.temporary, second.temporary);
  for (const FileReplacement* replacement : {&first, &second}) {
    const std::string name = fs::path(replacement->temporary).filename().string();
    EXPECT_NE(name, predictable);
    EXPECT_TRUE(name.starts_with(".velkarn.hlp.")) << name;
    struct stat info {};
    // lstat does not follow links, so a temporary that was itself a link would fail the regular
    // file check.
    ASSERT_EQ(::lstat(replacement->temporary.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
  // Dropping the second replacement must leave the first intact, which is then committed.
  AbandonReplacement(second);
  ASSERT_EQ(CommitReplacement(first), ErrorCode::None);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "first");
  EXPECT_EQ(Contents(At("victim")), "untouched");
  EXPECT_EQ(EntryNames(scratch_), (std::set<std::string>{predictable, "velkarn.hlp", "victim"}));
}

// The prepare functions are lambdas without captures, as a plain function pointer requires. They
// cannot reach the fixture's helpers and so use names relative to the current directory.
struct RefusedTarget {
  const char* what;
  void (*prepare)();  // in the current directory, the scratch directory
};

// The stream is a temporary object, closed at the end of its statement, so the text is written
// before chmod takes the write permission away.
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
    // The entries are removed but the scratch directory itself stays, since it is the current
    // directory.
    for (const auto& entry : fs::directory_iterator(scratch_)) fs::remove_all(entry.path());
    c.prepare();
    // Taken after prepare, so the set holds the refused target and what it links to.
    const std::set<std::string> before = EntryNames(scratch_);

    FileReplacement replacement;
    EXPECT_EQ(BeginReplacement(replacement, "velkarn.hlp", 4), ErrorCode::AccessDenied);
    // After a refusal the record holds no open file and no temporary name.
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
  // A refused commit leaves cleaning up to this call; afterwards no temporary remains in the
  // directory.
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
  // The link itself exists, but the directory it leads into does not. That differs from a missing
  // file in an existing directory, which is simply created.
  fs::create_symlink("missing/velkarn.hlp", At("velkarn.hlp"));
  FileReplacement replacement;
  EXPECT_EQ(BeginReplacement(replacement, "velkarn.hlp", 4), ErrorCode::PathNotFound);
  EXPECT_EQ(BeginReplacement(replacement, "nowhere/velkarn.hlp", 4), ErrorCode::PathNotFound);
  EXPECT_EQ(EntryNames(scratch_), std::set<std::string>{"velkarn.hlp"});
}

}  // namespace
}  // namespace platform
