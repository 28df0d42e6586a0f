// Step 6 of the tutorial: Open and Save As in the file dialogs, the people's file read and
// written, and the questions before changes are lost.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "people.h"
#include "run_scripted.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace fs = std::filesystem;
namespace virt = platform::virt;

// Each test in a directory of its own, where the file dialogs start.
class TutorialStep6Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("PEOPLE_HELP_PATH", STEP_BINARY_DIR, 1);
    original_ = fs::current_path();
    directory_ = fs::temp_directory_path() /
                 ("tutorial-step6-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    fs::current_path(directory_);
  }
  void TearDown() override {
    toolkit::StartOnVirtualBackend();  // closes the help file
    fs::current_path(original_);
    fs::remove_all(directory_);
  }
  static bool Start(std::string_view script) {
    return tutorial_test::RunScripted(RunPeople, script);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(directory_ / name) << text;
  }
  std::string Read(const std::string& name) {
    std::stringstream text;
    text << std::ifstream(directory_ / name).rdbuf();
    return text.str();
  }

  fs::path directory_;
  fs::path original_;
};

using tutorial_test::OnScreen;

// Edit, Add, Anna Berg aged 34 with 12.5, out of the form and the menu.
const std::string AddAnna = "EA\rAnna Berg\r{Down}\r34\r{Down}\r12.5\r{Esc}{Esc}";

TEST_F(TutorialStep6Test, SaveAsWritesTheFileUnderTheNameGiven) {
  // File, Save As: the list of the directory starts with <New name>, which asks for the name.
  EXPECT_FALSE(Start(AddAnna + "FS"));
  EXPECT_TRUE(OnScreen("<New name>")) << virt::ScreenText();
  EXPECT_FALSE(Start(AddAnna + "FS\r"));
  EXPECT_TRUE(OnScreen("people.txt")) << virt::ScreenText();
  // Enter takes the name offered; Esc closes the menu, and Quit asks nothing now.
  EXPECT_TRUE(Start(AddAnna + "FS\r\r{Esc}Q"));
  EXPECT_EQ(Read("people.txt"), "Anna Berg\t34\t12.50\n");
  // Another name, typed.
  EXPECT_TRUE(Start(AddAnna + "FS\rfriends.txt\r{Esc}Q"));
  EXPECT_EQ(Read("friends.txt"), "Anna Berg\t34\t12.50\n");
}

TEST_F(TutorialStep6Test, OpenReadsTheFileChosenAndShowsItsPeople) {
  Write("friends.txt", "Zoe Quist\t41\t-3.50\nJos\u00e9 Ruiz\t150\t0\n");
  Write("notes.md", "not listed\n");
  EXPECT_FALSE(Start("FO"));
  EXPECT_TRUE(OnScreen("friends.txt")) << virt::ScreenText();
  EXPECT_FALSE(OnScreen("notes.md")) << "only *.txt is listed";
  // ".." first, then the file.
  EXPECT_FALSE(Start("FO{Down}\r{Esc}"));
  EXPECT_TRUE(virt::RowText(3).starts_with(" Jos\u00e9 Ruiz ")) << virt::ScreenText();
  EXPECT_NE(virt::RowText(3).find("  150 "), std::string::npos) << virt::ScreenText();
  EXPECT_TRUE(virt::RowText(4).starts_with(" Zoe Quist ")) << virt::ScreenText();
  EXPECT_NE(virt::RowText(4).find("  -3.50"), std::string::npos) << virt::ScreenText();
  // Read, not changed: Quit asks nothing.
  EXPECT_TRUE(Start("FO{Down}\r{Esc}Q"));
}

TEST_F(TutorialStep6Test, AFileThatIsNoListIsRefusedInTheErrorBox) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Anna Berg\t34\t1\nBo Ek\tforty\t0\n", "line 2: no name, age and balance"},
      {"Anna Berg\t151\t1\n", "line 1: no name, age and balance"},
      {"Anna Berg\n", "line 1: no name, age and balance"},
  };
  for (const auto& file : cases) {
    Write("bad.txt", file.text);
    EXPECT_FALSE(Start(AddAnna + "FOY{Down}\r")) << file.text;
    EXPECT_TRUE(OnScreen(file.shown)) << file.text << virt::ScreenText();
    // The people on the screen are those from before.
    EXPECT_FALSE(Start(AddAnna + "FOY{Down}\r{Esc}{Esc}{Esc}")) << file.text;
    EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg ")) << virt::ScreenText();
    EXPECT_EQ(virt::RowText(4), std::string(80, ' ')) << virt::ScreenText();
  }
}

TEST_F(TutorialStep6Test, ChangesAreLostOnlyWhenTheUserSaysSo) {
  Write("friends.txt", "Zoe Quist\t41\t-3.50\n");
  EXPECT_FALSE(Start(AddAnna + "Q"));
  EXPECT_TRUE(OnScreen("Quit and lose the changes?")) << virt::ScreenText();
  EXPECT_TRUE(Start(AddAnna + "QY"));
  EXPECT_FALSE(Start(AddAnna + "FO"));
  EXPECT_TRUE(OnScreen("Open another and lose the changes?")) << virt::ScreenText();
  // No keeps Anna Berg and no file is read.
  EXPECT_FALSE(Start(AddAnna + "FON{Esc}"));
  EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg ")) << virt::ScreenText();
  EXPECT_FALSE(Start(AddAnna + "FOY{Down}\r{Esc}"));
  EXPECT_TRUE(virt::RowText(3).starts_with(" Zoe Quist ")) << virt::ScreenText();
}

}  // namespace
