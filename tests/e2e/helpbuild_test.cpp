// helpbuild as a user runs it at a terminal: three lines, and the help file in the directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/e2e/shell_session.h"

namespace velkarn::e2e {
namespace {

TEST(HelpbuildTest, PrintsItsThreeLinesAndLeavesTheHelpFile) {
  TempDirectory directory;
  Launch launch;
  launch.argv = {HELPBUILD_PATH};
  launch.directory = directory.Path();
  PtySession session(launch);
  std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.Dump();
  EXPECT_EQ(ShellStatus(*status), 0);

  const std::string available = session.RowText(1);
  ASSERT_TRUE(available.starts_with("Disk Available = ")) << session.Dump();
  const std::string free_space = available.substr(17);
  ASSERT_FALSE(free_space.empty());
  EXPECT_EQ(free_space.find_first_not_of("0123456789"), std::string::npos) << available;
  EXPECT_GE(std::atoll(free_space.c_str()), 4794);
  EXPECT_EQ(session.RowText(2), "Disk Needed = 4794");
  EXPECT_EQ(session.RowText(3), "Help file being created = velkarn.hlp");
  EXPECT_EQ(session.RowText(4), "");
  EXPECT_FALSE(session.AltScreenSeen());

  EXPECT_EQ(std::filesystem::file_size(directory.Path() + "/velkarn.hlp"), 4576u);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

// Run again where the file already is, it replaces it rather than adding to it.
TEST(HelpbuildTest, ReplacesAnEarlierHelpFile) {
  TempDirectory directory;
  std::string output;
  ASSERT_EQ(ShellStatus(RunHelpbuild(directory.Path())), 0);
  std::filesystem::resize_file(directory.Path() + "/velkarn.hlp", 9000);
  ASSERT_EQ(ShellStatus(RunHelpbuild(directory.Path(), &output)), 0);
  EXPECT_EQ(std::filesystem::file_size(directory.Path() + "/velkarn.hlp"), 4576u);
  EXPECT_NE(output.find("\nDisk Needed = 4794\nHelp file being created = velkarn.hlp\n"),
            std::string::npos)
      << output;
}

// A velkarn.hlp that is no regular file is not written over: run-time error 5, and the entry
// stays what it was.
TEST(HelpbuildTest, RefusesToWriteOverANameThatIsNoRegularFile) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a directory");
    TempDirectory directory;
    const std::string path = directory.Path() + "/velkarn.hlp";
    if (fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(path);
    }
    std::string output;
    EXPECT_EQ(ShellStatus(RunHelpbuild(directory.Path(), &output)), 5) << output;
    EXPECT_TRUE(fifo ? std::filesystem::is_fifo(path) : std::filesystem::is_directory(path));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(directory.Path())) {
      ++entries;
    }
    EXPECT_EQ(entries, 1u);
  }
}

}  // namespace
}  // namespace velkarn::e2e
