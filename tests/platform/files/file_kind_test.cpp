#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "scratch_directory.h"

namespace velkarn::platform {
namespace {

class FileKindTest : public ScratchDirectoryTest {};

// What each kind of entry is to IsRegularFile and IsDirectoryPath: links are followed, and a
// path is found as path resolution finds it (without regard to case).
TEST_F(FileKindTest, RegularFilesAndDirectoriesAreToldApart) {
  MakeFile("notes.txt", "n");
  MakeDirectory("Sub/inner");
  std::filesystem::create_symlink("Sub", At("to-dir"));
  std::filesystem::create_symlink("notes.txt", At("to-file"));
  std::filesystem::create_symlink("nowhere", At("broken"));
  ASSERT_EQ(::mkfifo(At("pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    bool regular;
    bool directory;
  };
  const Case cases[] = {
      {"notes.txt", true, false},    {At("notes.txt"), true, false}, {"NOTES.TXT", true, false},
      {"Sub", false, true},          {"sub/INNER", false, true},     {At("Sub"), false, true},
      {"to-dir", false, true},       {"to-file", true, false},       {"broken", false, false},
      {"pipe", false, false},        {"absent", false, false},       {"", false, false},
      {"notes.txt/x", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRegularFile(c.path), c.regular) << '"' << c.path << '"';
    EXPECT_EQ(IsDirectoryPath(c.path), c.directory) << '"' << c.path << '"';
  }
}

}  // namespace
}  // namespace velkarn::platform
