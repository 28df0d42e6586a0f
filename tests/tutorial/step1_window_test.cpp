// Step 1 of the tutorial: a window, and Esc the one key that closes it.
#include <gtest/gtest.h>

#include <string>

#include "people.h"
#include "tests/support/keys.h"
#include <velkarn/toolkit/toolkit.h>

namespace {

using namespace velkarn;
namespace virt = platform::virt;

// Both keys are read and each adds a tone, but neither ends the window, so the program asks for a
// third key and KeysExhausted leaves the screen as it was at that moment.
TEST(TutorialStep1Test, TheWindowWaitsForEscAndBeepsAtOtherKeys) {
  toolkit::StartOnVirtualBackend();
  test_support::PushKeyScript("x{Enter}");
  EXPECT_THROW(RunPeople(), virt::KeysExhausted);
  EXPECT_NE(virt::RowText(8).find("People"), std::string::npos) << virt::ScreenText();
  EXPECT_EQ(virt::TextAt(21, 9, 32), " Hello.  Esc closes this window.") << virt::ScreenText();
  EXPECT_EQ(virt::Tones().size(), 2u);

  // The new start also empties the list of tones: x alone gives 1 here, not 3.
  toolkit::StartOnVirtualBackend();
  test_support::PushKeyScript("x{Esc}");
  RunPeople();
  EXPECT_EQ(virt::Tones().size(), 1u);
  for (int row = 8; row <= 10; ++row) EXPECT_EQ(virt::RowText(row), std::string(80, ' ')) << row;
}

}  // namespace
