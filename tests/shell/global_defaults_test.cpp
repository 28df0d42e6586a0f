/*
 * Checks the start values that SetGlobalDefaults gives the toolkit's and the shell's global
 * variables, and that the file path is kept whole however long it is. The first test fills the
 * variables with other values, calls the function and compares each with its default. The second
 * starts the program inside a deep temporary directory, which its fixture makes the process's
 * working directory and removes again.
 */
#include "shell/global_defaults.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/files/files.h"
#include "shell/app_variables.h"
#include "shell_fixture.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/help_viewer.h"

namespace velkarn::shell_test {
namespace {

// Every variable SetGlobalDefaults sets, holding something else first.
void SpoilVariables() {
  // Each value here differs from the default expected below; an equal one would let a skipped
  // assignment pass. A new default needs a line here and a check in the test.
  toolkit::HelpNumber = 9;
  toolkit::HelpFileName = "other.hlp";
  toolkit::HelpPath = "/somewhere";
  toolkit::ErrorNumber = 4;
  toolkit::ErrorMessages[1] = "x";
  shell::StringVar = "x";
  shell::MaskChoice = 4;
  shell::RealVar1 = 1;
  shell::RealVar2 = 1;
  shell::IntVar = 1;
  shell::LongVar = 1;
  shell::AutoMode = true;
  shell::AutoModeChoice = 1;
  shell::SwitchChoice = 3;
  shell::ForeChoice = 1;
  shell::BackChoice = 5;
  shell::SearchMask = "*.X";
  shell::FilePath = "/nowhere";
  shell::SelectedFile = "A.B";
  shell::SpecialNum = 1;
  shell::PickNum = 2;
  shell::ProcInt = 1;
}

TEST(GlobalDefaultsTest, GivesEveryVariableItsStartValue) {
  virt::Reset();
  SpoilVariables();
  shell::SetGlobalDefaults();

  EXPECT_EQ(toolkit::HelpNumber, 1);
  EXPECT_EQ(toolkit::HelpFileName.view(), "velkarn.hlp");
  EXPECT_TRUE(toolkit::HelpPath.empty());
  EXPECT_EQ(toolkit::ErrorNumber, 0);
  EXPECT_EQ(toolkit::ErrorMessages.Text(1), "Invalid Input, Ignored");
  EXPECT_EQ(toolkit::ErrorMessages.Text(2), "Path not Found, Ignored");
  EXPECT_EQ(toolkit::ErrorMessages.Text(3), "File not found");

  EXPECT_EQ(shell::StringVar.view(), "Kestrova");
  EXPECT_EQ(shell::MaskChoice, 1);
  EXPECT_DOUBLE_EQ(shell::RealVar1, -46.3);
  EXPECT_DOUBLE_EQ(shell::RealVar2, 0.00012);
  EXPECT_EQ(shell::IntVar, 400);
  EXPECT_EQ(shell::LongVar, 94236);
  EXPECT_FALSE(shell::AutoMode);
  EXPECT_EQ(shell::AutoModeChoice, 2);
  EXPECT_EQ(shell::SwitchChoice, 1);
  EXPECT_EQ(shell::ForeChoice, 14);
  EXPECT_EQ(shell::BackChoice, 0);
  EXPECT_EQ(shell::SearchMask.view(), "*.*");
  // The one default that depends on where the test runs, so it is compared with the directory
  // itself and not with a fixed text.
  EXPECT_EQ(shell::FilePath, platform::CurrentDirectory());
  EXPECT_TRUE(shell::SelectedFile.empty());
  EXPECT_EQ(shell::SpecialNum, 1000);
  EXPECT_EQ(shell::PickNum, 1000);
  EXPECT_EQ(shell::ProcInt, 79);
}

// A temporary directory with a name long enough that its full path passes 50 characters.
class LongDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything changes, as TearDown needs it to go back.
    previous_ = std::filesystem::current_path();
    std::string name = (std::filesystem::temp_directory_path() / "shell_test_XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so afterwards name holds the directory
    // really created.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    scratch_ = name;
    // This name alone has 63 characters, so the path passes 50 wherever the temporary directory
    // lies.
    long_ = scratch_ / "a_directory_name_that_is_longer_than_fifty_characters_all_alone";
    std::filesystem::create_directory(long_);
    std::filesystem::current_path(long_);
    platform::SetRootDirectory(scratch_.string());
  }
  void TearDown() override {
    // Leaves the directory before deleting it, so that later tests do not start in one that is
    // gone.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    // With an error_code a failed removal is ignored instead of throwing out of TearDown.
    std::filesystem::remove_all(scratch_, ignored);
    platform::ResetFileSide();
  }

  std::filesystem::path previous_;
  std::filesystem::path scratch_;
  std::filesystem::path long_;
};

TEST_F(LongDirectoryTest, FilePathHoldsTheWholeCurrentDirectory) {
  StartProgram(ColourDisplay);
  const std::string full = platform::CurrentDirectory();
  ASSERT_GT(full.size(), 50u);
  EXPECT_EQ(shell::FilePath, full);
  // The menu's value holds only the first 14 characters of the path, while FilePath keeps them
  // all.
  EXPECT_EQ((*shell::FileValues)[0].Text.view(), full.substr(0, 14));
}

}  // namespace
}  // namespace velkarn::shell_test
