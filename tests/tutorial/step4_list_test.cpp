// Step 4 of the tutorial: Edit's Change shows everyone in a list that scrolls, and the person
// chosen in the form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "people.h"
#include "run_scripted.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace virt = platform::virt;

bool Start(std::string_view script) { return tutorial_test::RunScripted(RunPeople, script); }
using tutorial_test::OnScreen;

// Edit, then Add for each name (the form's first field, and Esc), Edit's menu left open.
std::string Adding(std::initializer_list<std::string> names) {
  std::string script = "E";
  for (const std::string& name : names) script += "A\r" + name + "\r{Esc}";
  return script;
}

TEST(TutorialStep4Test, ChangeEditsThePersonChosenInTheList) {
  const std::string two = Adding({"Bo Ek", "Anna Berg"});
  EXPECT_FALSE(Start(two + "C"));
  EXPECT_TRUE(OnScreen("Change")) << virt::ScreenText();
  EXPECT_EQ(virt::TextAt(30, 4, 9), "Anna Berg") << virt::ScreenText();
  EXPECT_EQ(virt::TextAt(30, 5, 5), "Bo Ek") << virt::ScreenText();

  // The second one, her age, out of the form: the list stays for the next one.
  EXPECT_FALSE(Start(two + "C{Down}\r{Down}\r41\r{Esc}"));
  EXPECT_EQ(virt::TextAt(30, 5, 5), "Bo Ek") << virt::ScreenText();
  EXPECT_FALSE(Start(two + "C{Down}\r{Down}\r41\r{Esc}{Esc}{Esc}"));
  EXPECT_TRUE(virt::RowText(4).starts_with(" Bo Ek ")) << virt::ScreenText();
  EXPECT_NE(virt::RowText(4).find("   41 "), std::string::npos) << virt::ScreenText();
  EXPECT_NE(virt::RowText(3).find("    0 "), std::string::npos) << virt::ScreenText();
}

TEST(TutorialStep4Test, ARenamedPersonMovesToTheirPlaceInBothLists) {
  // Anna Berg becomes Zoe Berg: last in the list and on the screen.
  EXPECT_FALSE(Start(Adding({"Bo Ek", "Anna Berg"}) + "C\r\rZoe Berg\r{Esc}"));
  EXPECT_EQ(virt::TextAt(30, 4, 5), "Bo Ek") << virt::ScreenText();
  EXPECT_EQ(virt::TextAt(30, 5, 8), "Zoe Berg") << virt::ScreenText();
  EXPECT_TRUE(virt::RowText(4).starts_with(" Zoe Berg ")) << virt::ScreenText();
}

TEST(TutorialStep4Test, AListLongerThanTheScreenScrolls) {
  std::string script = "E";
  for (int n = 1; n <= 25; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "P%02d", n);
    script += std::string("A\r") + name + "\r{Esc}";
  }
  EXPECT_FALSE(Start(script + "C"));
  EXPECT_TRUE(OnScreen("P01")) << virt::ScreenText();
  EXPECT_FALSE(OnScreen("P25")) << virt::ScreenText();
  EXPECT_TRUE(OnScreen("\u25bc")) << "more lies below";
  EXPECT_FALSE(Start(script + "C{End}"));
  EXPECT_TRUE(OnScreen("P25")) << virt::ScreenText();
  EXPECT_TRUE(OnScreen("\u25b2")) << "more lies above";
}

TEST(TutorialStep4Test, F10InTheFormGoesBackToTheBar) {
  EXPECT_FALSE(Start(Adding({"Anna Berg"}) + "C\r{F10}"));
  EXPECT_FALSE(OnScreen("Change")) << virt::ScreenText();
  EXPECT_FALSE(OnScreen("Add...")) << virt::ScreenText();
  EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg ")) << virt::ScreenText();
}

}  // namespace
