/*
 * Checks the path from a PC attribute byte to the bytes a terminal is sent. Render turns the byte
 * into a rendition, Change compares two renditions and returns the sequence that leads from one to
 * the other, and MergeSgr joins neighbouring sequences. What comes out depends on the capabilities
 * and on whether monochrome was asked for, so some tests fill the capabilities by hand and others
 * load them from terminfo. MakeAttribute is checked as the way to build the byte itself.
 */
#include "platform/terminal/attribute_rendering.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/attributes.h"
#include "platform/terminal/presenter.h"

namespace velkarn::platform::terminal {
namespace {

// Parameters are joined with semicolons in their order, so 38;5;200 followed by 5 gives
// 38;5;200;5. A reset without parameters must be written as 0 once something follows it, but stays
// as it is when alone. A character set switch or a private mode between two sequences keeps them
// apart, and an unfinished sequence passes through unchanged.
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
  // Filled by hand, so the exact strings expected below do not depend on the installed terminfo
  // entries. Bold and blink have no sequence of their own here that ends them; only
  // exit_attribute_mode does.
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
  // With no previous rendition everything is set from a reset. 9Eh is blink (80h), background 1
  // and foreground 14. With eight colours, 14 becomes colour 6 plus bold; PC colours have red and
  // blue the other way round from SGR, so 6 is sent as 33 and background 1 as 44.
  EXPECT_EQ(renderer.Change(nullptr, bright_blinking, reset), "\x1b[0;33;44;1;5m");
  EXPECT_TRUE(reset);
  // Bold and blink have to go, which takes a reset. That also clears the colours, so 44 is sent
  // again although the background is the same in both.
  EXPECT_EQ(renderer.Change(&bright_blinking, plain, reset), "\x1b[0;37;44m");
  EXPECT_TRUE(reset);
  // Nothing is switched off this way, so no reset is needed and the unchanged background 44 is
  // left out.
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
    // CanShowColour looks at the capabilities alone; the request for monochrome is combined with
    // it further down.
    EXPECT_EQ(CanShowColour(caps), c.colour);
    for (const bool asked : {false, true}) {
      SCOPED_TRACE(asked ? "monochrome asked for" : "colour asked for");
      // A request can take colour away but cannot give it: vt100 stays monochrome when colour is
      // asked for.
      const bool monochrome = asked || !c.colour;
      const Presenter presenter(caps, PresenterOptions{.monochrome = asked});
      EXPECT_EQ(presenter.Monochrome(), monochrome);
      // The highlight of a pull-down item against the item itself.
      const AttributeRenderer renderer(caps, asked);
      // In colour both are white and differ only in the background, red (4) against cyan (3). In
      // monochrome that difference would be lost, so the pair there is 70h, shown in reverse,
      // against 0Fh, shown in bold.
      const Rendition& highlight = renderer.Render(monochrome ? 0x70 : 0x4F).rendition;
      const Rendition& item = renderer.Render(monochrome ? 0x0F : 0x3F).rendition;
      EXPECT_NE(highlight, item);
      EXPECT_EQ(highlight.reverse, monochrome);
      // A negative background means that no colour is set.
      EXPECT_EQ(highlight.background >= 0, !monochrome);
    }
  }
}

// A program's own attributes, by name, as a monochrome terminal (or NO_COLOR) shows them.
TEST(AttributeRenderer, NamedAttributesInMonochrome) {
  const struct {
    const char* label;
    std::uint8_t attribute;
    // Blank goes together with the other flags: light grey on light grey is blank and still
    // reversed, so the cell keeps its lit background, while blinking black on black drops the
    // blink because there is nothing to see.
    bool blank, bold, underline, reverse, blink;
  } cases[] = {
      {"Normal", monochrome::Normal, false, false, false, false, false},
      {"Bright", monochrome::Bright, false, true, false, false, false},
      {"Underline", monochrome::Underline, false, false, true, false, false},
      {"BrightUnderline", monochrome::BrightUnderline, false, true, true, false, false},
      {"Reverse", monochrome::Reverse, false, false, false, true, false},
      {"Blink", monochrome::Blink, false, false, false, false, true},
      {"Hidden", monochrome::Hidden, true, false, false, false, false},
      {"dark grey on black", MakeAttribute(Color::DarkGray, Color::Black), true, false, false,
       false, false},
      {"blinking black on black", MakeAttribute(Color::Black, Color::Black, true), true, false,
       false, false, false},
      {"blue on blue", MakeAttribute(Color::Blue, Color::Blue), true, false, false, false, false},
      {"light grey on light grey", MakeAttribute(Color::LightGray, Color::LightGray), true, false,
       false, true, false},
      {"white on red", MakeAttribute(Color::White, Color::Red), false, true, false, false, false},
      {"black on cyan", MakeAttribute(Color::Black, Color::Cyan), false, false, false, false,
       false},
      {"light blue on light grey", MakeAttribute(Color::LightBlue, Color::LightGray), false, true,
       false, true, false},
      {"yellow on blue, blinking", MakeAttribute(Color::Yellow, Color::Blue, true), false, true,
       false, false, true},
  };
  TerminalCapabilities caps;
  std::string why;
  ASSERT_TRUE(LoadCapabilities("xterm-256color", caps, why)) << why;
  // The entry does offer a way to conceal text, so the blank expected for Hidden is not merely the
  // result of a missing capability.
  ASSERT_FALSE(caps.enter_secure_mode.empty());
  // This terminal has colours; the second argument alone makes the renderer monochrome.
  const AttributeRenderer renderer(caps, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const RenderedAttribute& shown = renderer.Render(c.attribute);
    EXPECT_EQ(shown.blank, c.blank);
    EXPECT_EQ(shown.rendition.bold, c.bold);
    EXPECT_EQ(shown.rendition.underline, c.underline);
    EXPECT_EQ(shown.rendition.reverse, c.reverse);
    EXPECT_EQ(shown.rendition.blink, c.blink);
    EXPECT_EQ(shown.rendition.foreground, -1);
    EXPECT_EQ(shown.rendition.background, -1);
  }
}

// No attribute, in colour or monochrome, asks the terminal to conceal text: what cannot be seen
// is written as blanks, and concealed text would still be there to copy.
TEST(AttributeRenderer, NothingIsSentConcealed) {
  TerminalCapabilities caps;
  std::string why;
  ASSERT_TRUE(LoadCapabilities("xterm", caps, why)) << why;
  // Spelled so that it cannot be merged into the other attributes' sequence.
  caps.enter_secure_mode = "<conceal>";
  for (const bool monochrome_asked : {false, true}) {
    const AttributeRenderer renderer(caps, monochrome_asked);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int attribute = 0; attribute < 256; ++attribute) {
      SCOPED_TRACE(attribute);
      bool reset = false;
      // With nullptr as the previous rendition the whole sequence is returned for each attribute,
      // not just a difference in which the concealing part could be missing.
      const std::string sent = renderer.Change(
          nullptr, renderer.Render(static_cast<std::uint8_t>(attribute)).rendition, reset);
      EXPECT_EQ(sent.find(caps.enter_secure_mode), std::string::npos);
    }
  }
}

// The foreground takes the low four bits, the background the next three and blink the top one:
// yellow (14) on blue (1) with blink is 0Eh + 10h + 80h = 9Eh. A light background loses its fourth
// bit, which would otherwise land on blink: light red (12) becomes 4, giving 40h.
TEST(MakeAttribute, PutsForegroundBackgroundAndBlinkInTheirBits) {
  const struct {
    Color fore, back;
    bool blink;
    std::uint8_t attribute;
  } cases[] = {
      {Color::Yellow, Color::Blue, true, 0x9E},      {Color::White, Color::Red, false, 0x4F},
      {Color::LightGray, Color::Black, false, 0x07}, {Color::Black, Color::LightGray, false, 0x70},
      {Color::Black, Color::LightRed, false, 0x40},  // no light backgrounds: red
      {Color::White, Color::White, true, 0xFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeAttribute(c.fore, c.back, c.blink), c.attribute)
        << static_cast<int>(c.fore) << " on " << static_cast<int>(c.back);
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
