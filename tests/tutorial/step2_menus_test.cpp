// Step 2 of the tutorial: the menu bar, File's pull-down and the About window it opens.
#include <gtest/gtest.h>

#include <string>

#include "people.h"
#include "run_scripted.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace virt = platform::virt;

// Every call runs the program again from its start, so each script repeats the keys that led to
// the state it checks; false means the program still waits for a key.
bool Start(std::string_view script) { return tutorial_test::RunScripted(RunPeople, script); }

TEST(TutorialStep2Test, FileOpensItsMenuAndAboutItsWindow) {
  EXPECT_FALSE(Start(""));
  EXPECT_TRUE(virt::RowText(1).starts_with("File         Quit")) << virt::ScreenText();
  EXPECT_EQ(virt::RowText(2), std::string(80, ' ')) << "the bar waits for a key";

  EXPECT_FALSE(Start("F"));
  EXPECT_NE(virt::RowText(3).find("About..."), std::string::npos) << virt::ScreenText();

  EXPECT_FALSE(Start("FA"));
  EXPECT_NE(virt::RowText(8).find("About"), std::string::npos) << virt::ScreenText();
  EXPECT_EQ(virt::TextAt(21, 9, 37), " People 1.0.  Esc closes this window.") << virt::ScreenText();
}

// Each script is one key longer than the last, so that what the added Esc or Q does shows by
// itself.
TEST(TutorialStep2Test, EscClosesTheWindowThenTheMenuAndQuitEnds) {
  EXPECT_FALSE(Start("FA{Esc}"));
  EXPECT_EQ(virt::RowText(9).find("People 1.0."), std::string::npos) << virt::ScreenText();
  EXPECT_NE(virt::RowText(3).find("About..."), std::string::npos) << "the menu stays open";

  EXPECT_FALSE(Start("FA{Esc}{Esc}"));
  EXPECT_EQ(virt::RowText(3), std::string(80, ' ')) << virt::ScreenText();

  // That the program returned is not enough: no key left over shows that it was Q that ended it,
  // not an Esc before it.
  EXPECT_TRUE(Start("FA{Esc}{Esc}Q"));
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

}  // namespace
