// A fresh temporary directory that a test works in: it is the current directory and the
// platform's root directory while the test runs, and both are put back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/files.h"

namespace velkarn::platform {

class ScratchDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string name = (std::filesystem::temp_directory_path() / "files_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    scratch_ = name;
    std::filesystem::current_path(scratch_);
    SetRootDirectory(scratch_.string());
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_, ignored)) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(scratch_, ignored);
    ResetFileSide();
  }

  // Paths relative to the scratch directory.
  std::string At(const std::string& relative) const { return (scratch_ / relative).string(); }

  void MakeFile(const std::string& relative, const std::string& content = "") const {
    std::ofstream(scratch_ / relative, std::ios::binary) << content;
  }
  void MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(scratch_ / relative);
  }

  // Makes and enters, one level at a time, a chain of directories with 200-character names
  // ("aaa...", "bbb...", ...) below the current directory, until the current directory's path
  // is longer than the system takes whole (4096 bytes). Returns the chain as a relative path.
  static std::string EnterChainPastThePathLimit() {
    std::string relative;
    for (char letter = 'a'; letter <= 'z' && CurrentDirectory().size() <= 4096 + 200; ++letter) {
      const std::string name(200, letter);
      EXPECT_EQ(::mkdir(name.c_str(), 0755), 0);
      EXPECT_EQ(::chdir(name.c_str()), 0);
      relative += (relative.empty() ? "" : "/") + name;
    }
    return relative;
  }

  std::filesystem::path scratch_;

 private:
  std::filesystem::path previous_;
};

}  // namespace velkarn::platform
