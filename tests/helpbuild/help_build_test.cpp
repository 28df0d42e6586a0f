/*
 * Runs the help builder against a set amount of free disk space and checks its console text, how
 * much keyboard input it uses and what it leaves in the scratch directory. The free space must be
 * set before each run, as it decides between writing the file and giving up after a prompt.
 * Failing console streams are expected to surface as a ProcessEnded exception carrying the
 * run-time error number.
 */
#include "helpbuild/help_build.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "helpbuild_fixture.h"

namespace velkarn::helpbuild_test {
namespace {

using platform::virt::ProcessEnded;

class HelpBuildTest : public ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    out_ = std::tmpfile();
    ASSERT_NE(out_, nullptr);
  }
  void TearDown() override {
    std::fclose(out_);
    ScratchDirectoryTest::TearDown();
  }
  // Runs the builder with `input` on its keyboard; returns what it left of the input.
  std::string Run(const std::string& input = "") {
    std::FILE* in = InputHolding(input);
    helpbuild::RunHelpBuild(out_, in);
    std::string rest = RemainingText(in);
    std::fclose(in);
    return rest;
  }
  std::string Output() { return AllText(out_); }
  // A loop calls this before each run, so that Output() holds the text of that run alone.
  void FreshOutput() {
    std::fclose(out_);
    out_ = std::tmpfile();
    ASSERT_NE(out_, nullptr);
  }

  std::FILE* out_ = nullptr;
};

struct FreeSpaceCase {
  std::int64_t free_bytes;
  std::string shown;
};

TEST_F(HelpBuildTest, EnoughRoomWritesTheFileAfterThreeLines) {
  // 4794 is exactly the figure needed, so equality counts as enough. The other case is the largest
  // signed 32-bit value, shown uncapped.
  const FreeSpaceCase cases[] = {{4794, "4794"}, {2147483647, "2147483647"}};
  for (const FreeSpaceCase& room : cases) {
    SCOPED_TRACE(room.free_bytes);
    fs::remove("velkarn.hlp");
    FreshOutput();
    platform::SetDiskFreeForTests(room.free_bytes);
    // With enough room there is no prompt, so the keyboard line must come back unread.
    EXPECT_EQ(Run("unread\n"), "unread\n");
    // clang-format off
    EXPECT_EQ(Output(),
              "Disk Available = " + room.shown +
                  "\n"
                  "Disk Needed = 4794\n"
                  "Help file being created = velkarn.hlp\n");
    // clang-format on
    EXPECT_EQ(fs::file_size("velkarn.hlp"), 4576u);
  }
}

TEST_F(HelpBuildTest, TooLittleRoomGivesUpAfterOneLineAndTouchesNothing) {
  // 4793 is one byte short of the need; a negative figure also counts as too little and is printed
  // with its sign.
  const FreeSpaceCase cases[] = {{4793, "4793"}, {0, "0"}, {-1, "-1"}};
  WriteFileText("velkarn.hlp", "earlier pages");
  const auto entries = EntryNames(Scratch());
  for (const FreeSpaceCase& room : cases) {
    SCOPED_TRACE(room.free_bytes);
    FreshOutput();
    platform::SetDiskFreeForTests(room.free_bytes);
    EXPECT_EQ(Run("typed line\nnext line\n"), "next line\n");
    EXPECT_EQ(Output(), "Disk Available = " + room.shown +
                            "\n"
                            "Disk Needed = 4794\n"
                            "Not enough disk space available to create Help Files\n"
                            "Hit <enter> to continue...\n");
    EXPECT_EQ(EntryNames(Scratch()), entries);
    const auto bytes = FileBytes("velkarn.hlp");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier pages");
  }
}

TEST_F(HelpBuildTest, EndOfInputCountsAsTheLine) {
  platform::SetDiskFreeForTests(100);
  EXPECT_EQ(Run("no line end"), "");
  EXPECT_TRUE(EntryNames(Scratch()).empty());
}

TEST_F(HelpBuildTest, FailingConsoleWriteIsRunTimeError101) {
  // Opening this device works but writes to it fail for lack of space, and the ample free figure
  // below rules out the other way of stopping.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  platform::SetDiskFreeForTests(1 << 20);
  std::FILE* in = InputHolding("");
  try {
    helpbuild::RunHelpBuild(full, in);
    // Records the failure without returning, so the streams below are still closed.
    ADD_FAILURE() << "the builder finished";
  } catch (const ProcessEnded& ended) {
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.status, 101);
  }
  std::fclose(in);
  std::fclose(full);
  EXPECT_TRUE(EntryNames(Scratch()).empty());
}

TEST_F(HelpBuildTest, FailingLineReadIsRunTimeError100) {
  // A stream opened for writing fails on reading, which must be told apart from a plain end of
  // input; 10 free bytes lead the builder to its prompt.
  std::FILE* write_only = std::fopen("keyboard", "w");
  ASSERT_NE(write_only, nullptr);
  platform::SetDiskFreeForTests(10);
  try {
    helpbuild::RunHelpBuild(out_, write_only);
    ADD_FAILURE() << "the builder finished";
  } catch (const ProcessEnded& ended) {
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.status, 100);
  }
  std::fclose(write_only);
  EXPECT_EQ(EntryNames(Scratch()), std::set<std::string>{"keyboard"});
}

TEST(FreeSpaceFigureTest, FiguresBeyondThirtyTwoBitsAreCapped) {
  EXPECT_EQ(helpbuild::FreeSpaceFigure(4794), 4794);
  EXPECT_EQ(helpbuild::FreeSpaceFigure(-1), -1);
  EXPECT_EQ(helpbuild::FreeSpaceFigure(2147483648LL), 2147483647);
  EXPECT_EQ(helpbuild::FreeSpaceFigure(-2147483649LL), -2147483648LL);
}

}  // namespace
}  // namespace velkarn::helpbuild_test
