// demoshell installed by `cmake --install` into a fresh prefix finds its help file in its data
// directory when started from an empty directory, and says so in its start-up report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/e2e/shell_session.h"

namespace velkarn::e2e {
namespace {

namespace fs = std::filesystem;

// The files demoshell has open, as the paths they were opened by.
std::vector<std::string> OpenFiles(pid_t pid) {
  std::vector<std::string> paths;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code link_error;
    const fs::path target = fs::read_symlink(entry.path(), link_error);
    if (!link_error) paths.push_back(target.string());
  }
  return paths;
}

TEST(InstalledDemoshellTest, FindsItsHelpFileFromAnEmptyDirectory) {
  if (fs::exists("/velkarn.hlp")) GTEST_SKIP() << "/velkarn.hlp would be found first";
  TempDirectory work;
  const std::string prefix = work.Path() + "/prefix";
  const std::string install = "cmake --install '" BUILD_DIR "' --prefix '" + prefix + "' >'" +
                              work.Path() + "/install.log' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << work.Read("install.log");
  const std::string help_file = prefix + "/share/velkarn-demoshell/velkarn.hlp";
  ASSERT_TRUE(fs::is_regular_file(help_file));
  EXPECT_EQ(fs::file_size(help_file), 16u * 286u);
  const std::string empty = work.Path() + "/empty";
  fs::create_directory(empty);

  Launch launch;
  launch.argv = {prefix + "/bin/demoshell"};
  launch.directory = empty;
  PtySession session(launch);
  ASSERT_TRUE(session.WaitFor([&] { return session.RowText(11) == "Hit <Enter> to begin..."; }))
      << session.Dump();
  EXPECT_EQ(session.RowText(9), "Help File Found") << session.Dump();
  EXPECT_FALSE(session.ScreenContains("NOT found")) << session.Dump();
  const std::vector<std::string> open_files = OpenFiles(session.Pid());
  EXPECT_NE(std::find(open_files.begin(), open_files.end(), help_file), open_files.end())
      << "the help file open is not " << help_file;
  EXPECT_TRUE(fs::is_empty(empty));
  session.Send("\x03");
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(ShellStatus(*status), 130);
}

}  // namespace
}  // namespace velkarn::e2e
