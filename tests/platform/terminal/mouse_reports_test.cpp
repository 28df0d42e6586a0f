/*
 * Covers the three decisions behind mouse input: whether a terminal type is taken to report the
 * mouse, whether the user has turned it off through the environment, and which screen cell a
 * report belongs to. The first is tested with plain names and again with loaded terminfo entries,
 * where the mouse key capability supplies the second argument. OnScreen turns terminal coordinates
 * into cells of an 80 by 25 screen, or into nothing.
 */
#include "platform/terminal/mouse_reports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminal/capabilities.h"

namespace velkarn::platform::terminal {
namespace {

// A known family matches as the whole name or up to a separator, so "foot-extra" counts and
// "xtermish" does not. An unknown name needs the mouse key, as "some-new-terminal" shows. The
// refusals are stronger than both: "vt220" is refused even with the key, and "tmux-linux" although
// its name begins with an accepted family.
TEST(TerminalReportsMouse, ByTypeNameAndMouseKey) {
  const struct {
    const char* term;
    bool has_key_mouse;
    bool reports;
  } cases[] = {
      {"xterm", false, true},
      {"xterm-256color", false, true},
      {"xterm-kitty", false, true},
      {"kitty", false, true},
      {"screen", false, true},
      {"screen.xterm-256color", false, true},
      {"tmux-256color", false, true},
      {"rxvt-unicode-256color", false, true},
      {"foot", false, true},
      {"foot-extra", false, true},
      {"alacritty", false, true},
      {"st-256color", false, true},
      {"some-new-terminal", true, true},
      // The Linux console's entry names a mouse key, for a mouse server of its own.
      {"linux", true, false},
      {"linux-16color", true, false},
      {"screen.linux", true, false},
      {"tmux-linux", false, false},
      {"vt100", false, false},
      {"vt102", false, false},
      {"vt220", false, false},
      {"vt220", true, false},
      {"vt52", false, false},
      {"ansi", false, false},
      {"dumb", false, false},
      {"xtermish", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalReportsMouse(c.term, c.has_key_mouse), c.reports)
        << c.term << (c.has_key_mouse ? " with kmous" : "");
  }
}

TEST(TerminalReportsMouse, FromTheTerminfoEntry) {
  const struct {
    const char* term;
    bool reports;
  } cases[] = {
      {"xterm-256color", true}, {"tmux-256color", true}, {"Eterm", true},  // kmous, no family
      {"linux", false},         {"vt220", false},        {"ansi", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(c.term, caps, why)) << why;
    EXPECT_EQ(TerminalReportsMouse(caps), c.reports);
  }
  TerminalCapabilities eterm, linux_console;
  std::string why;
  ASSERT_TRUE(LoadCapabilities("Eterm", eterm, why));
  ASSERT_TRUE(LoadCapabilities("linux", linux_console, why));
  // Both entries name a mouse key, yet only Eterm is accepted above, so it is the name that rules
  // the console out. Were either key missing, those cases would no longer test this.
  EXPECT_FALSE(eterm.key_mouse.empty());
  EXPECT_FALSE(linux_console.key_mouse.empty());
}

// The environment belongs to the whole process, so the variable is put back after the test,
// whatever the test did to it.
class NoMouseVariableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may not outlive the setenv calls in
    // the test.
    if (const char* value = std::getenv(NoMouseVariable)) saved_ = value;
  }
  void TearDown() override {
    if (saved_) {
      setenv(NoMouseVariable, saved_->c_str(), 1);
    } else {
      unsetenv(NoMouseVariable);
    }
  }

 private:
  // Empty when the variable was not set, which differs from being set to an empty string; TearDown
  // restores the two differently.
  std::optional<std::string> saved_;
};

TEST_F(NoMouseVariableTest, SetAndNotEmptyTurnsTheMouseOff) {
  EXPECT_STREQ(NoMouseVariable, "VELKARN_NO_MOUSE");
  unsetenv(NoMouseVariable);
  EXPECT_FALSE(MouseTurnedOffByEnvironment());
  setenv(NoMouseVariable, "", 1);
  EXPECT_FALSE(MouseTurnedOffByEnvironment());
  // The text is not interpreted: "0" turns the mouse off just as "1" does.
  for (const char* value : {"1", "0", "yes"}) {
    setenv(NoMouseVariable, value, 1);
    EXPECT_TRUE(MouseTurnedOffByEnvironment()) << value;
  }
}

// The screen stands `left` columns and `top` rows in; a report in the margins is no event.
TEST(OnScreen, TerminalCellsBecomeScreenCells) {
  // The origin is subtracted from the report: with 20 columns in front, column 100 is cell 80 and
  // 101 falls outside. Column 1 there must be refused, not wrap round as an unsigned difference.
  // With 260 in front, 340 is still cell 80, so the subtraction has to come before the value is
  // narrowed to a byte.
  const struct {
    int left, top;
    unsigned column, row;
    std::optional<std::pair<int, int>> at;
  } cases[] = {
      {0, 0, 1, 1, {{1, 1}}},
      {0, 0, 80, 25, {{80, 25}}},
      {0, 0, 81, 25, std::nullopt},
      {0, 0, 80, 26, std::nullopt},
      {20, 7, 21, 8, {{1, 1}}},  // 120 x 40: the screen from column 21, row 8
      {20, 7, 100, 32, {{80, 25}}},
      {20, 7, 20, 8, std::nullopt},
      {20, 7, 21, 7, std::nullopt},
      {20, 7, 101, 32, std::nullopt},
      {20, 7, 100, 33, std::nullopt},
      {20, 7, 1, 1, std::nullopt},
      {260, 0, 261, 1, {{1, 1}}},  // wider than a byte can count
      {260, 0, 340, 25, {{80, 25}}},
      {260, 0, 341, 25, std::nullopt},
      {0, 0, 100000, 100000, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.left << "," << c.top << " report at "
                                    << c.column << "," << c.row);
    // Action, button and modifier are the same in each case and must arrive unchanged; only the
    // position is converted.
    const TerminalMouseReport report{MouseAction::Drag, MouseButton::Right, MouseCtrl, c.column,
                                     c.row};
    const std::optional<MouseEvent> event = OnScreen(report, c.left, c.top);
    // Stops here on a mismatch, since the comparison below reads both optionals.
    ASSERT_EQ(event.has_value(), c.at.has_value());
    if (!event) continue;
    EXPECT_EQ(*event, (MouseEvent{MouseAction::Drag, MouseButton::Right,
                                  static_cast<std::uint8_t>(c.at->first),
                                  static_cast<std::uint8_t>(c.at->second), MouseCtrl}));
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
