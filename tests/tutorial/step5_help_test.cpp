// Step 5 of the tutorial: F1 shows the page of the place in use, from the help file helpbuild
// wrote of people_help.txt at build time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "people.h"
#include "run_scripted.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace virt = platform::virt;

class TutorialStep5Test : public ::testing::Test {
 protected:
  // The help file lies beside the step's program, not beside this test.
  void SetUp() override { ::setenv("PEOPLE_HELP_PATH", STEP_BINARY_DIR, 1); }
  void TearDown() override { toolkit::StartOnVirtualBackend(); }  // closes the help file
};

using tutorial_test::OnScreen;

struct HelpCase {
  const char* where;
  const char* script;
  const char* shown;  // a line of the page shown
};

TEST_F(TutorialStep5Test, F1ShowsThePageOfThePlaceInUse) {
  const HelpCase cases[] = {
      {"the bar", "{F1}", "People keeps a list of names, ages and balances."},
      {"the bar's Help", "H", "People keeps a list of names, ages and balances."},
      {"Edit's menu", "E{F1}", "People keeps a list of names, ages and balances."},
      {"the form", "EA{F1}", "Enter edits the highlighted field; Esc closes the form."},
      {"the list", "EA\rAnna\r{Esc}C{F1}", "Up, Down, PgUp, PgDn, Home and End move"},
      {"the form from the list", "EA\rAnna\r{Esc}C\r{F1}", "the age is a whole number from 0"},
      {"the menu after the form", "EA{Esc}{F1}", "People keeps a list of names, ages"},
      {"the list after its form", "EA\rAnna\r{Esc}C\r{Esc}{F1}", "Enter changes the"},
  };
  for (const HelpCase& help : cases) {
    EXPECT_FALSE(tutorial_test::RunScripted(RunPeople, help.script)) << help.where;
    EXPECT_TRUE(OnScreen(help.shown)) << help.where << "\n" << virt::ScreenText();
  }
}

TEST_F(TutorialStep5Test, EscLeavesTheHelpWhereItWasAsked) {
  EXPECT_FALSE(tutorial_test::RunScripted(RunPeople, "EA{F1}{Esc}"));
  EXPECT_FALSE(OnScreen("Enter edits the highlighted field")) << virt::ScreenText();
  EXPECT_TRUE(OnScreen("Person")) << virt::ScreenText();
}

}  // namespace
