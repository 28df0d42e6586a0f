// A whole session of the program by mouse, the value typed being the only keys: the clicks land
// on the texts the program shows, found on the screen at the moment it waits.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/console.h"
#include "platform/virtual/watching_backend.h"
#include "scenario_driver.h"
#include "shell/app_variables.h"

namespace velkarn::shell_test {
namespace {

// One thing the user does: a click on the middle of `text` where the screen shows it first, or,
// with `text` empty, typing `keys`.
struct Step {
  std::string_view text;
  std::string_view keys;
};

// Gives the program the next step whenever it waits with nothing left to read.
class ClickingUser : public platform::virt::WatchingBackend {
 public:
  explicit ClickingUser(std::vector<Step> steps) : steps_(std::move(steps)) {}

  std::vector<std::string> missed;  // texts a click was to land on but the screen did not show
  std::size_t done = 0;

 private:
  void BeforeKeyRead() override {
    if (virt::KeysLeft() > 0 || done == steps_.size()) return;
    const Step& step = steps_[done++];
    if (step.text.empty()) {
      virt::PushText(step.keys);
      return;
    }
    for (int y = 1; y <= platform::ScreenRows; ++y) {
      const std::size_t found = virt::RowBytes(y).find(step.text);
      if (found == std::string::npos) continue;
      virt::PushClick(static_cast<int>(found + 1 + step.text.size() / 2), y);
      return;
    }
    missed.emplace_back(step.text);
  }

  std::vector<Step> steps_;
};

using MouseSessionTest = ScenarioTest;

TEST_F(MouseSessionTest, DataEntryIntVarAndQuitByClicksEndWithStatusZero) {
  ClickingUser user({
      {"<Enter>", ""},     // the start-up report
      {"<enter>", ""},     // the welcome window
      {"Data Entry", ""},  // the bar
      {"Int Var", ""},     // its item in the pull-down
      {"", "42\r"},        // the value
      {"Quit", ""},        // the bar, from the open pull-down
      {"Yes", ""},         // the question
  });
  const ScenarioOutcome outcome = Run();

  EXPECT_TRUE(user.missed.empty()) << user.missed.front();
  EXPECT_EQ(user.done, 7u);
  ASSERT_TRUE(outcome.ended.has_value()) << "keys exhausted: " << outcome.keys_exhausted;
  EXPECT_EQ(outcome.ended->status, 0);
  EXPECT_FALSE(outcome.ended->runtime_error);
  EXPECT_EQ(shell::IntVar, 42);
}

}  // namespace
}  // namespace velkarn::shell_test
