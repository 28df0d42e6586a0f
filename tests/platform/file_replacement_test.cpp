#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files.h"
#include "scratch_directory.h"

namespace platform {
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

class FileReplacementTest : public ScratchDirectoryTest {};

TEST_F(FileReplacementTest, TheTargetGetsTheNewContentAndKeepsItsPermissionBits) {
  MakeFile("velkarn.hlp", "old content");
  fs::permissions(At("velkarn.hlp"), fs::perms::owner_read | fs::perms::group_read);
  const std::string temporary = TemporaryPathFor("velkarn.hlp");
  EXPECT_EQ(fs::weakly_canonical(fs::path(temporary).parent_path()), fs::canonical(scratch_));
  std::ofstream(temporary) << "new content";
  ::chmod(temporary.c_str(), 0666);

  ASSERT_EQ(ReplaceFile(temporary, "velkarn.hlp"), 0);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "new content");
  EXPECT_EQ(ModeOf(At("velkarn.hlp")), 0440u);
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(FileReplacementTest, AMissingTargetIsMadeWithTheTemporarysBits) {
  const std::string temporary = TemporaryPathFor("fresh.hlp");
  std::ofstream(temporary) << "fresh";
  ::chmod(temporary.c_str(), 0604);
  ASSERT_EQ(ReplaceFile(temporary, "fresh.hlp"), 0);
  EXPECT_EQ(Contents(At("fresh.hlp")), "fresh");
  EXPECT_EQ(ModeOf(At("fresh.hlp")), 0604u);
}

TEST_F(FileReplacementTest, ASymbolicLinkStaysAndTheFileItPointsToIsReplaced) {
  MakeDirectory("store");
  MakeFile("store/real.hlp", "old");
  ::chmod(At("store/real.hlp").c_str(), 0600);
  fs::create_symlink("hop.hlp", At("velkarn.hlp"));
  fs::create_symlink("store/real.hlp", At("hop.hlp"));

  const std::string temporary = TemporaryPathFor("velkarn.hlp");
  EXPECT_EQ(fs::weakly_canonical(fs::path(temporary).parent_path()),
            fs::canonical(At("store")));
  std::ofstream(temporary) << "replaced";
  ASSERT_EQ(ReplaceFile(temporary, "velkarn.hlp"), 0);

  EXPECT_TRUE(fs::is_symlink(At("velkarn.hlp")));
  EXPECT_TRUE(fs::is_symlink(At("hop.hlp")));
  EXPECT_EQ(Contents(At("store/real.hlp")), "replaced");
  EXPECT_EQ(ModeOf(At("store/real.hlp")), 0600u);
}

TEST_F(FileReplacementTest, AMissingTemporaryIsFileNotFound) {
  MakeFile("velkarn.hlp", "kept");
  EXPECT_EQ(ReplaceFile(At("never-written.tmp"), "velkarn.hlp"), 2);
  EXPECT_EQ(Contents(At("velkarn.hlp")), "kept");
}

}  // namespace
}  // namespace platform
