// Step 3 of the tutorial: Edit's Add opens a form of typed values, checked as they are stored,
// and the people added stand on the program's own screen.
#include <gtest/gtest.h>

#include <string>

#include "people.h"
#include "run_scripted.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace virt = platform::virt;

bool Start(std::string_view script) { return tutorial_test::RunScripted(RunPeople, script); }
using tutorial_test::OnScreen;

// Edit, Add, and the three fields of Anna Berg.
constexpr std::string_view AddAnna = "EA\rAnna Berg\r{Down}\r34\r{Down}\r12.5\r";

TEST(TutorialStep3Test, TheFormAddsAPersonWithTheNameAsTyped) {
  EXPECT_FALSE(Start(std::string(AddAnna)));
  EXPECT_TRUE(OnScreen("Person")) << virt::ScreenText();
  EXPECT_TRUE(OnScreen("Anna Berg")) << "the form shows what was stored";

  // Esc closes the form; the person stands on the screen under the menu still open.
  EXPECT_FALSE(Start(std::string(AddAnna) + "{Esc}"));
  EXPECT_TRUE(OnScreen("Add...")) << virt::ScreenText();
  EXPECT_FALSE(Start(std::string(AddAnna) + "{Esc}{Esc}"));
  EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg ")) << virt::ScreenText();
  EXPECT_NE(virt::RowText(3).find("34          12.50"), std::string::npos) << virt::ScreenText();
  EXPECT_EQ(virt::RowText(4), std::string(80, ' '));
}

TEST(TutorialStep3Test, AnAgeOutOfRangeIsRefusedAndNothingIsStored) {
  EXPECT_FALSE(Start("EA{Down}\r151\r"));
  EXPECT_TRUE(OnScreen("Age must be 0 to 150")) << virt::ScreenText();
  // The box closed, a name given and the form left: the age stayed 0.
  EXPECT_FALSE(Start("EA{Down}\r151\r{Esc}{Up}\rBo Ek\r{Esc}{Esc}"));
  EXPECT_FALSE(OnScreen("151")) << virt::ScreenText();
  EXPECT_TRUE(virt::RowText(3).starts_with(" Bo Ek ")) << virt::ScreenText();
  EXPECT_NE(virt::RowText(3).find("    0           0.00"), std::string::npos) << virt::ScreenText();
}

TEST(TutorialStep3Test, AFormLeftWithoutANameAddsNobody) {
  EXPECT_FALSE(Start("EA{Down}\r34\r{Esc}{Esc}"));
  EXPECT_EQ(virt::RowText(3), std::string(80, ' ')) << virt::ScreenText();
  // Nobody to lose: Quit ends at once.
  EXPECT_TRUE(Start("EA{Down}\r34\r{Esc}{Esc}Q"));
}

TEST(TutorialStep3Test, QuitAsksBeforeThePeopleAreLost) {
  const std::string added = std::string(AddAnna) + "{Esc}{Esc}";
  EXPECT_FALSE(Start(added + "Q"));
  EXPECT_TRUE(OnScreen("Quit and lose everyone?")) << virt::ScreenText();
  EXPECT_FALSE(Start(added + "QN"));
  EXPECT_TRUE(virt::RowText(3).starts_with(" Anna Berg ")) << virt::ScreenText();
  EXPECT_TRUE(Start(added + "QY"));
  // Right from Edit's menu goes along the bar to Quit, which asks too.
  EXPECT_FALSE(Start(std::string(AddAnna) + "{Esc}{Right}"));
  EXPECT_TRUE(OnScreen("Quit and lose everyone?")) << virt::ScreenText();
}

}  // namespace
