/*
 * Loads terminal types by name from the terminfo database and checks the capabilities that come
 * back. A refused type must give a printable reason and leave the caller's structure alone, and
 * each successful load must stand on its own. ExpandCapability then fills in the parameters, which
 * shows the stored strings as the bytes a terminal would get. The types named here must be
 * installed for the tests to pass.
 */
#include "platform/terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>

namespace velkarn::platform::terminal {
namespace {

TEST(LoadCapabilities, RefusesUnknownTypesAndTypesThatCannotAddressTheCursor) {
  const struct {
    const char* term;
    const char* reason_mentions;
  } cases[] = {{"no-such-terminal-type", "not known"},
               {"dumb", "cursor_address"},
               {"\x1b[31mred", "'\\x1b[31mred' is not known"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCapabilities caps;
    // A marker that shows whether a failed load wrote to the structure.
    caps.name = "untouched";
    std::string why;
    EXPECT_FALSE(LoadCapabilities(c.term, caps, why));
    EXPECT_NE(why.find(c.reason_mentions), std::string::npos) << why;
    // The reason quotes the name, so an escape character in it must come out as the four visible
    // characters \x1b, or printing the message would change the terminal's colours.
    EXPECT_EQ(why.find('\x1b'), std::string::npos) << why;
    EXPECT_EQ(caps.name, "untouched");
  }
}

// Terminfo keeps one current terminal; loading one type must not leak into the next.
TEST(LoadCapabilities, LoadsSeveralTypesOneAfterAnother) {
  TerminalCapabilities first, second, again;
  std::string why;
  ASSERT_TRUE(LoadCapabilities("xterm-256color", first, why)) << why;
  ASSERT_TRUE(LoadCapabilities("xterm", second, why)) << why;
  TerminalCapabilities unknown;
  EXPECT_FALSE(LoadCapabilities("no-such-terminal-type", unknown, why));
  ASSERT_TRUE(LoadCapabilities("xterm-256color", again, why)) << why;

  EXPECT_EQ(first.colors, 256);
  EXPECT_EQ(second.colors, 8);
  EXPECT_EQ(again.colors, 256);
  // Colours 8 to 15 go out as 90 to 97, so 12 gives 94; from 16 on the indexed form is used, as
  // for 200 below.
  EXPECT_EQ(ExpandCapability(first.set_a_foreground, 12), "\x1b[94m");
  EXPECT_EQ(ExpandCapability(second.set_a_foreground, 4), "\x1b[34m");
  EXPECT_EQ(ExpandCapability(again.set_a_foreground, 200), "\x1b[38;5;200m");
  // The row comes first and both count from 0, while the terminal counts from 1.
  EXPECT_EQ(ExpandCapability(second.cursor_address, 24, 79), "\x1b[25;80H");
  EXPECT_TRUE(first.auto_right_margin);
  EXPECT_TRUE(first.eat_newline_glitch);
  EXPECT_FALSE(first.acs_chars.empty());
}

TEST(LoadCapabilities, DropsPaddingDelays) {
  TerminalCapabilities caps;
  std::string why;
  ASSERT_TRUE(LoadCapabilities("vt100", caps, why)) << why;  // cup ends in "$<5>"
  EXPECT_EQ(ExpandCapability(caps.cursor_address, 2, 3), "\x1b[3;4H");
  // In terminfo a dollar sign opens a delay such as "$<5>"; one left in would be sent to the
  // screen as text.
  EXPECT_EQ(caps.clear_screen.find('$'), std::string::npos) << caps.clear_screen;
}

}  // namespace
}  // namespace velkarn::platform::terminal
