// The people program's tests: each runs the program from its start on the virtual back end with
// scripted keys, and reads the screen, or the file written, where the keys run out.
#include "people.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <velkarn/toolkit/toolkit.h>

using namespace velkarn;
namespace fs = std::filesystem;
namespace virt = platform::virt;

constexpr char Esc[] = "\x1b";

// Each test in an empty directory of its own (of this process and test), where the file dialogs
// start.
class PeopleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::StartOnVirtualBackend();
    original_ = fs::current_path();
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    directory_ =
        fs::temp_directory_path() / ("people-test-" + std::to_string(::getpid()) + "-" + test);
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    fs::current_path(directory_);
  }
  void TearDown() override {
    toolkit::StartOnVirtualBackend();  // closes the help file the program opened
    fs::current_path(original_);
    fs::remove_all(directory_);
  }

  fs::path directory_;
  fs::path original_;
};

// Edit, Add; Enter edits the name; Down and Enter the age.
void AddAnnaBerg() {
  virt::PushText("EA\rAnna Berg\r");
  virt::PushExtended(platform::scan::Down);
  virt::PushText("\r34\r");
}

bool OnScreen(const std::string& text) {
  return virt::ScreenText().find(text) != std::string::npos;
}

TEST_F(PeopleTest, APersonAddedStandsOnTheScreen) {
  AddAnnaBerg();
  virt::PushText(Esc);  // closes the form; Edit's menu stays open
  EXPECT_THROW(RunPeople(), virt::KeysExhausted);
  EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg ")) << virt::ScreenText();
  EXPECT_EQ(virt::TextAt(51, 3, 5), "   34");
}

TEST_F(PeopleTest, AnAgeOutOfRangeIsRefused) {
  virt::PushText("EA");
  virt::PushExtended(platform::scan::Down);
  virt::PushText("\r151\r");
  EXPECT_THROW(RunPeople(), virt::KeysExhausted);
  EXPECT_TRUE(OnScreen("Age must be 0 to 150")) << virt::ScreenText();
}

TEST_F(PeopleTest, F1InTheFormShowsItsPage) {
  virt::PushText("EA");
  virt::PushExtended(platform::scan::F1);
  EXPECT_THROW(RunPeople(), virt::KeysExhausted);
  EXPECT_TRUE(OnScreen("the age is a whole number from 0 to 150")) << virt::ScreenText();
}

TEST_F(PeopleTest, SaveAsWritesTheFileAndQuitThenAsksNothing) {
  AddAnnaBerg();
  virt::PushText(Esc);
  virt::PushText(Esc);
  // File, Save As, Enter on <New name>, Enter on the name offered; Esc, and Quit.
  virt::PushText("FS\r\r");
  virt::PushText(Esc);
  virt::PushText("Q");
  RunPeople();  // returns: the program ended by Quit
  std::stringstream file;
  file << std::ifstream(directory_ / "people.txt").rdbuf();
  EXPECT_EQ(file.str(), "Anna Berg\t34\t0.00\n");
}
