/*
 * Checks that a HelpTopic sets the global HelpNumber while it lives and puts back the number it
 * found when it is destroyed, so nested topics unwind last in, first out.
 */
#include "toolkit/help/help_topic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "toolkit/help/help_viewer.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::HelpNumber;
using toolkit::HelpTopic;

class HelpTopicTest : public ToolkitTest {};

TEST_F(HelpTopicTest, SetsTheTopicForTheScopeAndPutsTheOldOneBack) {
  HelpNumber = 2;
  {
    const HelpTopic topic(5);
    EXPECT_EQ(HelpNumber, 5);
  }
  EXPECT_EQ(HelpNumber, 2);
}

TEST_F(HelpTopicTest, NestedTopicsUnwindInTurn) {
  HelpNumber = 1;
  {
    const HelpTopic outer(7);
    {
      const HelpTopic inner(9);
      EXPECT_EQ(HelpNumber, 9);
    }
    // The inner topic puts back 7, the number it found, and not the 1 from before both.
    EXPECT_EQ(HelpNumber, 7);
    // A number the code sets by hand inside the scope is undone with it.
    HelpNumber = 12;
  }
  EXPECT_EQ(HelpNumber, 1);
}

TEST_F(HelpTopicTest, LeavingTheScopeByAnExceptionPutsTheOldTopicBack) {
  HelpNumber = 3;
  const auto run = [] {
    const HelpTopic topic(8);
    // Unwinding destroys topic before EXPECT_THROW catches the exception, so 3 is back afterwards.
    throw std::runtime_error("left early");
  };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_EQ(HelpNumber, 3);
}

}  // namespace
}  // namespace velkarn::toolkit_test
