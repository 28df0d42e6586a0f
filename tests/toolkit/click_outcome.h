// Mouse input for the toolkit's tests, and runs of one loop with clicks and with the keys they
// stand for, whose outcomes must be the same.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/mouse.h"
#include "platform/core/speaker.h"
#include "platform/virtual/virtual_backend.h"
#include "tests/support/keys.h"
#include "tests/support/snapshot.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/key_command.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/read_command.h"

namespace velkarn::toolkit_test {

// A left press on one cell and its release on another.
inline void PushPressRelease(int press_x, int press_y, int release_x, int release_y) {
  using platform::MouseAction;
  using platform::MouseButton;
  const auto at = [](int v) { return static_cast<std::uint8_t>(v); };
  platform::virt::PushMouse({MouseAction::Press, MouseButton::Left, at(press_x), at(press_y), 0});
  platform::virt::PushMouse(
      {MouseAction::Release, MouseButton::Left, at(release_x), at(release_y), 0});
}

// A press and release of another button on one cell.
inline void PushButtonClick(platform::MouseButton button, int x, int y) {
  using platform::MouseAction;
  const auto at = [](int v) { return static_cast<std::uint8_t>(v); };
  platform::virt::PushMouse({MouseAction::Press, button, at(x), at(y), 0});
  platform::virt::PushMouse({MouseAction::Release, button, at(x), at(y), 0});
}

// What one run of a loop left: the value it gave, the screen, the tones and the command state.
struct RunOutcome {
  int result = 0;
  test_support::Snapshot screen;
  std::vector<platform::virt::Tone> tones;
  toolkit::CommandState commands;
  std::size_t input_left = 0;  // keys and mouse events the run did not read
};

// Whether the run with the mouse left what the run with keys left; PendingBarEntry is the one
// part of the command state a click alone can set, so it is left to the caller.
inline ::testing::AssertionResult SameOutcome(const RunOutcome& by_mouse,
                                              const RunOutcome& by_keys) {
  if (by_mouse.input_left != 0 || by_keys.input_left != 0) {
    return ::testing::AssertionFailure() << "input left unread: " << by_mouse.input_left
                                         << " by mouse, " << by_keys.input_left << " by keys";
  }
  if (by_mouse.result != by_keys.result) {
    return ::testing::AssertionFailure()
           << "result " << by_mouse.result << " by mouse, " << by_keys.result << " by keys";
  }
  if (by_mouse.tones != by_keys.tones) {
    return ::testing::AssertionFailure()
           << by_mouse.tones.size() << " tones by mouse, " << by_keys.tones.size() << " by keys";
  }
  toolkit::CommandState mouse_commands = by_mouse.commands;
  mouse_commands.PendingBarEntry = by_keys.commands.PendingBarEntry;
  if (!(mouse_commands == by_keys.commands)) {
    return ::testing::AssertionFailure()
           << "command state: pending " << int{by_mouse.commands.PendingCommand} << " / "
           << int{by_keys.commands.PendingCommand} << ", last "
           << int{by_mouse.commands.LastCommand} << " / " << int{by_keys.commands.LastCommand}
           << ", back to main " << by_mouse.commands.BackToMain << " / "
           << by_keys.commands.BackToMain;
  }
  return test_support::SameScreen(by_mouse.screen, by_keys.screen);
}

// A case of a click table: the mouse input (followed by the keys `then`), and the keys that
// stand for it (`keys`, a key script); `beeps` Bad Beeps the mouse alone adds.
struct ClickCase {
  std::string_view name;
  std::function<void()> mouse;
  std::string_view then;
  std::string_view keys;
  int expected_result;
  std::size_t beeps = 0;
  std::uint8_t bar_entry = 0;  // PendingBarEntry the mouse run leaves
};

inline std::ostream& operator<<(std::ostream& out, const ClickCase& c) { return out << c.name; }

// A second click after a click that chose an item, which a double click there drops: a second
// click after the interval, or on another cell, is a click of its own.
struct SecondClickCase {
  std::string_view name;
  unsigned pause_ms;  // between the list's choice and the second click's read
  int x, y;           // the second click
  bool dropped;
};
inline std::ostream& operator<<(std::ostream& out, const SecondClickCase& c) {
  return out << c.name;
}

// After the choice, with the second click of `c` and then the key "x" pushed: the next read
// gives the second click (a single one) unless it was dropped, and then the key.
inline void ExpectSecondClickThenKey(const SecondClickCase& c) {
  if (c.pause_ms > 0) platform::Delay(c.pause_ms);
  char key = 0;
  if (!c.dropped) {
    EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdMouse);
    EXPECT_EQ(toolkit::LastMouseEvent().x, c.x);
    EXPECT_EQ(toolkit::LastClickCount(), 1);
  }
  EXPECT_EQ(toolkit::ReadCommandOrMouse(key), toolkit::cmdChar);
  EXPECT_EQ(key, 'X');
  EXPECT_EQ(platform::virt::KeysLeft(), 0u);
}

}  // namespace velkarn::toolkit_test
