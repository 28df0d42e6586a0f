#include "platform/terminal/attribute_rendering.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/presenter.h"

namespace velkarn::platform::terminal {
namespace {

TEST(MergeSgr, JoinsNeighbouringSgrSequencesOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\x1b[97m\x1b[41m", "\x1b[97;41m"},
      {"\x1b(B\x1b[m\x1b[30m\x1b[47m", "\x1b(B\x1b[0;30;47m"},  // an empty list is a reset
      {"\x1b[m", "\x1b[m"},
      {"\x1b[38;5;200m\x1b[5m", "\x1b[38;5;200;5m"},
      {"\x1b[1m\x1b(0\x1b[7m", "\x1b[1m\x1b(0\x1b[7m"},
      {"\x1b[?25l\x1b[1m", "\x1b[?25l\x1b[1m"},
      {"\x0e\x1b[4m", "\x0e\x1b[4m"},
      {"\x1b[", "\x1b["},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeSgr(c.in), c.out) << c.in + 1;
}

TEST(AttributeRenderer, SwitchingAnAttributeOffResetsAndRebuilds) {
  TerminalCapabilities caps;
  caps.colors = 8;
  caps.exit_attribute_mode = "\x1b[m";
  caps.set_a_foreground = "\x1b[3%p1%dm";
  caps.set_a_background = "\x1b[4%p1%dm";
  caps.enter_bold_mode = "\x1b[1m";
  caps.enter_blink_mode = "\x1b[5m";
  const AttributeRenderer renderer(caps, false);
  bool reset = false;

  const Rendition& bright_blinking = renderer.Render(0x9E).rendition;  // yellow on blue, blink
  const Rendition& plain = renderer.Render(0x17).rendition;            // light grey on blue
  EXPECT_EQ(renderer.Change(nullptr, bright_blinking, reset), "\x1b[0;33;44;1;5m");
  EXPECT_TRUE(reset);
  EXPECT_EQ(renderer.Change(&bright_blinking, plain, reset), "\x1b[0;37;44m");
  EXPECT_TRUE(reset);
  EXPECT_EQ(renderer.Change(&plain, bright_blinking, reset), "\x1b[33;1;5m");
  EXPECT_FALSE(reset);
}

// One rule decides monochrome for the renderer and for what the program is told (the
// presenter's Monochrome): eight colours and both colour strings, and no request for monochrome.
// qansi and wy350 have eight colours but set them another way.
TEST(AttributeRenderer, MonochromeExactlyWhereTheTerminalCannotShowColourOrIsAskedTo) {
  const struct {
    const char* term;
    bool colour;
  } cases[] = {{"xterm-256color", true}, {"xterm", true},  {"linux", true},  {"screen", true},
               {"ansi", true},           {"vt100", false}, {"qansi", false}, {"wy350", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(c.term, caps, why)) << why;
    EXPECT_EQ(CanShowColour(caps), c.colour);
    for (const bool asked : {false, true}) {
      SCOPED_TRACE(asked ? "monochrome asked for" : "colour asked for");
      const bool monochrome = asked || !c.colour;
      const Presenter presenter(caps, PresenterOptions{.monochrome = asked});
      EXPECT_EQ(presenter.Monochrome(), monochrome);
      // The highlight of a pull-down item against the item itself.
      const AttributeRenderer renderer(caps, asked);
      const Rendition& highlight = renderer.Render(monochrome ? 0x70 : 0x4F).rendition;
      const Rendition& item = renderer.Render(monochrome ? 0x0F : 0x3F).rendition;
      EXPECT_NE(highlight, item);
      EXPECT_EQ(highlight.reverse, monochrome);
      EXPECT_EQ(highlight.background >= 0, !monochrome);
    }
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
