// The presenter's bytes, fed into a terminal emulator, must reproduce the cell memory: every
// character, colour and attribute, the cursor, and nothing scrolled, after every step.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal/capabilities.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/session_bytes.h"
#include "platform/text/cp437.h"
#include "tests/support/e2e/emulator.h"

namespace velkarn::platform::terminal {
namespace {

using emulation::EmulatedCell;
using emulation::Emulator;
using Cells = std::array<std::uint8_t, CellMemorySize>;

// PC attributes keep blue in bit 0 and red in bit 2, the terminal's palette the other way round,
// so the table swaps those two bits: 1 becomes 4 and 6 becomes 3, while 0, 2, 5 and 7 stay as they
// are.
constexpr int AnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The single-line box character with the same arms as a box character of U+2500..U+256C.
char32_t SingleLineForm(char32_t c) {
  // One bit for each direction in which a line leaves the cell's centre. Characters with equal
  // bits differ just in line style, so the bits alone pick the single-line form.
  enum : unsigned { Up = 1, Down = 2, Left = 4, Right = 8 };
  unsigned arms = 0;
  if (c == U'─' || c == U'═') {
    arms = Left | Right;
  } else if (c == U'│' || c == U'║') {
    arms = Up | Down;
  } else if (c >= 0x2552 && c <= 0x256C) {
    // Double and mixed forms come in threes with the same arms.
    constexpr unsigned Groups[] = {
        Down | Right,        Down | Left,       Up | Right,
        Up | Left,           Up | Down | Right, Up | Down | Left,
        Down | Left | Right, Up | Left | Right, Up | Down | Left | Right};
    // The range holds 27 characters, so the index runs from 0 to 8. For example U+2554 gives 2 / 3
    // = 0, down and right, which becomes ┌, and U+256C gives 26 / 3 = 8, all four arms.
    arms = Groups[(c - 0x2552) / 3];
  } else {
    // What is neither double nor mixed, such as ┌ or ├, passes through unchanged.
    return c;
  }
  switch (arms) {
    case Left | Right:
      return U'─';
    case Up | Down:
      return U'│';
    case Down | Right:
      return U'┌';
    case Down | Left:
      return U'┐';
    case Up | Right:
      return U'└';
    case Up | Left:
      return U'┘';
    case Up | Down | Right:
      return U'├';
    case Up | Down | Left:
      return U'┤';
    case Down | Left | Right:
      return U'┬';
    case Up | Left | Right:
      return U'┴';
    // Of the nine groups just the one with all four arms has no case of its own, so the cross is
    // what remains.
    default:
      return U'┼';
  }
}

// What a terminal without UTF-8 shows through its line-drawing set. A set with a solid block
// sends it as '0', which the emulator has no glyph for and shows as it came; a set without one
// shows its shade for the blocks too. A Latin-1 terminal shows the characters it has itself.
char32_t ExpectedCharacter(std::uint8_t code, CharacterSet set, bool set_has_block) {
  const char32_t unicode = Cp437ToUnicode(code);
  if (set == CharacterSet::Utf8) return unicode;
  const bool latin1_character =
      (unicode >= 0x20 && unicode < 0x7F) || (unicode >= 0xA0 && unicode <= 0xFF);
  // This must come before the fallbacks below: é (code 0x82, U+00E9) is shown as itself on a
  // Latin-1 terminal, but ends as a question mark on an ASCII one.
  if (set == CharacterSet::Latin1 && latin1_character) return unicode;
  if (code >= 0x20 && code < 0x7F) return code;
  // The no-break space gets here when the set is not Latin-1, since the test above already
  // returned it as U+00A0 for Latin-1.
  if (unicode == U' ' || unicode == 0xA0) return U' ';
  if (unicode >= 0x2500 && unicode <= 0x256C) return SingleLineForm(unicode);
  if (unicode >= 0x2591 && unicode <= 0x2593) return U'▒';
  // The three shades were taken out by the line before, so this covers the full and half blocks.
  // Code 0xDB (U+2588), for example, is expected as '0' or as the shade, depending on the
  // terminal's set.
  if (unicode >= 0x2580 && unicode <= 0x2590) return set_has_block ? U'0' : U'▒';
  return U'?';
}

// Whether the terminal's line-drawing set has the solid block (VT100 name '0').
bool SetHasBlock(const TerminalCapabilities& caps) {
  // The string is a list of pairs, the VT100 name first and the terminal's own byte second.
  // Stepping by two keeps a '0' in second place from being taken for a name, and the bound ignores
  // an unpaired last character.
  for (std::size_t i = 0; i + 1 < caps.acs_chars.size(); i += 2) {
    if (caps.acs_chars[i] == '0') return true;
  }
  return false;
}

struct TerminalSetup {
  const char* label;
  const char* term;
  bool monochrome;
  CharacterSet set;
  bool without_secure_mode = false;  // the terminal has no concealed mode
};

// GoogleTest finds this overload by the argument's type and prints the label in messages instead
// of the struct's raw bytes.
void PrintTo(const TerminalSetup& setup, std::ostream* os) { *os << setup.label; }

// Works out the expected cell from the cell memory and the terminal's entry alone, never from the
// presenter's bytes, so the two can disagree. Colour terminals return early; the rest maps the PC
// attribute to reverse, bold, underline and blink.
EmulatedCell ExpectedCell(std::uint8_t code, std::uint8_t attribute, const TerminalSetup& setup,
                          const TerminalCapabilities& caps) {
  const int colors = caps.colors;
  EmulatedCell e;
  e.ch = ExpectedCharacter(code, setup.set, SetHasBlock(caps));
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool blink = (attribute & 0x80) != 0;
  if (!setup.monochrome) {
    e.default_foreground = e.default_background = false;
    // With 16 colours a bright foreground is a colour of its own; with fewer it is the dark colour
    // in bold. Attribute 0x9C has foreground 12 and background 1: with 256 colours that is
    // foreground 9 on 4, with 8 colours it is bold 1 on 4, and both blink.
    e.foreground = AnsiOfPc[foreground & 7] + (foreground >= 8 && colors >= 16 ? 8 : 0);
    e.bold = foreground >= 8 && colors < 16;
    e.background = AnsiOfPc[background];
    e.blink = blink;
    return e;
  }
  // Background 7 is the one background a monochrome terminal shows, as reverse video. The colour
  // fields keep their defaults on this path.
  e.reverse = background == 7;
  // Nothing to see: a blank, with or without the terminal's concealed mode, never concealed text.
  if (((foreground & 7) == 0 && background == 0) || foreground == background) {
    // Reverse is already set, so 0x77 is expected as a reversed blank. Bold, underline and blink
    // stay off even if the attribute asks for them, as in 0x08 or 0x80.
    e.ch = U' ';
    return e;
  }
  e.bold = foreground >= 8;
  // Foregrounds 1 and 9 are underlined, as on a monochrome PC adapter, but reverse wins: 0x71 is
  // reversed without an underline.
  e.underline = (foreground & 7) == 1 && !e.reverse;
  e.blink = blink;
  return e;
}

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

using Snapshot = std::vector<EmulatedCell>;

// Reads the top-left 80 x 25 cells row by row, the order in which LowerBound indexes them. It
// shows the whole screen only while the screen stands at the terminal's top-left corner.
Snapshot Snap(const Emulator& emulator) {
  Snapshot s;
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) s.push_back(emulator.At(row, column));
  }
  return s;
}

// The lower bound of the bytes that turn screen `a` into `b`: per run of changed cells one short
// cursor move (4), one attribute change where the attributes differ from the run before or from
// the cell's old attributes (4), and the characters' UTF-8 bytes.
int LowerBound(const Snapshot& a, const Snapshot& b) {
  // With the character blanked out, comparing two cells compares their attributes alone.
  auto attributes = [](EmulatedCell c) {
    c.ch = 0;
    return c;
  };
  int bound = 0;
  for (int row = 0; row < ScreenRows; ++row) {
    // Attributes are remembered across unchanged gaps within a row, but forgotten at the start of
    // the next row.
    bool have_run_attributes = false;
    EmulatedCell run_attributes;
    for (int column = 0; column < ScreenColumns;) {
      const auto at = [&](int c) { return static_cast<std::size_t>(row * ScreenColumns + c); };
      if (a[at(column)] == b[at(column)]) {
        ++column;
        continue;
      }
      bound += 4;
      // The inner loop moves the outer loop's column, so the outer loop goes on behind the run.
      // Three changed ASCII cells that share one new attribute cost 4 + 4 + 3 = 11; had the first
      // kept its old attribute, they would cost 7.
      for (; column < ScreenColumns && a[at(column)] != b[at(column)]; ++column) {
        const EmulatedCell wanted = attributes(b[at(column)]);
        if (!have_run_attributes || !(wanted == run_attributes)) {
          // The first changed cell of a row is charged for attributes only if they differ from
          // what that cell had before; after that each switch costs 4.
          if (have_run_attributes || !(wanted == attributes(a[at(column)]))) bound += 4;
          run_attributes = wanted;
          have_run_attributes = true;
        }
        bound += Utf8Length(b[at(column)].ch);
      }
    }
  }
  return bound;
}

// A test edits cells_ and cursor_, Present sends the resulting frame to the emulator, and
// ExpectScreenShowsCells compares the emulator with the cell memory. Presenter and emulator keep
// their state between steps, so each frame builds on the ones before it.
class PresenterRoundTrip : public ::testing::TestWithParam<TerminalSetup> {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(LoadCapabilities(GetParam().term, caps_, why)) << why;
    // An empty string means that the terminal lacks the capability. This has to happen before the
    // presenter is built from caps_.
    if (GetParam().without_secure_mode) caps_.enter_secure_mode.clear();
    presenter_ = std::make_unique<Presenter>(
        caps_,
        PresenterOptions{.monochrome = GetParam().monochrome, .character_set = GetParam().set});
    emulator_ = std::make_unique<Emulator>(ScreenRows, ScreenColumns, GetParam().set);
    // The session's set-up makes the line-drawing set reachable.
    emulator_->Feed(SetUpBytes(caps_, false));
  }

  // Coordinates start at 1, as the cursor's do. With 160 bytes to a row, column 80 of row 25 is at
  // 24 * 160 + 79 * 2 = 3998. Nothing checks the range: column 81 would land in column 1 of the
  // next row.
  void Put(int x, int y, std::uint8_t ch, std::uint8_t attribute) {
    const std::size_t at = static_cast<std::size_t>((y - 1) * RowStride + (x - 1) * 2);
    cells_[at] = ch;
    cells_[at + 1] = attribute;
  }
  // The bytes of the text are stored as character codes, and nothing wraps or clips, so the text
  // must end by column 80.
  void Text(int x, int y, std::string_view text, std::uint8_t attribute) {
    for (const char c : text) Put(x++, y, static_cast<std::uint8_t>(c), attribute);
  }
  // Both corners belong to the rectangle, so equal coordinates give a single line or column.
  void Fill(int x1, int y1, int x2, int y2, std::uint8_t ch, std::uint8_t attribute) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) Put(x, y, ch, attribute);
    }
  }

  // Every character and every attribute, then a menu bar, a double-framed pull-down with a
  // highlighted item, a single-framed box and a status line over it.
  void DrawStartScreen() {
    for (std::size_t i = 0; i < ScreenRows * ScreenColumns; ++i) {
      cells_[2 * i] = static_cast<std::uint8_t>(i);
      // 37 is odd, so the product modulo 256 takes each of the 256 values once in any 256 cells in
      // a row. Cell 7, for example, gets 259 - 256 = 3.
      cells_[2 * i + 1] = static_cast<std::uint8_t>(i * 37);
    }
    Fill(1, 1, 80, 1, ' ', 0x3F);
    Text(3, 1, "Execute   File Select   Data Entry   Quit", 0x3F);
    Put(3, 1, 'E', 0x3E);
    // The later draws rely on overwriting this one: it fills the whole box with the horizontal
    // line, then come the sides, the corners and the items, whose 14 columns and 6 rows cover the
    // inside exactly.
    Fill(29, 4, 44, 11, 0xCD, 0x5E);
    Fill(29, 4, 29, 11, 0xBA, 0x5E);
    Fill(44, 4, 44, 11, 0xBA, 0x5E);
    Put(29, 4, 0xC9, 0x5E);
    Put(44, 4, 0xBB, 0x5E);
    Put(29, 11, 0xC8, 0x5E);
    Put(44, 11, 0xBC, 0x5E);
    for (int item = 0; item < Items; ++item) DrawItem(item, false);
    // The highlight must start on item 0, because a later step moves it from there to item 1.
    DrawItem(0, true);
    Fill(50, 14, 70, 18, ' ', 0x1F);
    Fill(50, 14, 70, 14, 0xC4, 0x1F);
    Fill(50, 18, 70, 18, 0xC4, 0x1F);
    Fill(50, 14, 50, 18, 0xB3, 0x1F);
    Fill(70, 14, 70, 18, 0xB3, 0x1F);
    Put(50, 14, 0xDA, 0x1F);
    Put(70, 14, 0xBF, 0x1F);
    Put(50, 18, 0xC0, 0x1F);
    Put(70, 18, 0xD9, 0x1F);
    Fill(1, 25, 80, 25, ' ', 0x70);
    Text(2, 25, "F1 Help  F10 Menu", 0x70);
  }

  // Item rows of the pull-down: 14 cells each, the hot letter in its own colour unless
  // highlighted; the colours of the toolkit's scheme for the adapter.
  static constexpr int Items = 6;
  // Redraws the whole row in either state, so drawing an item without the highlight also removes
  // an earlier one.
  void DrawItem(int item, bool highlighted) {
    static constexpr const char* Labels[Items] = {"  Run Demo    ", "  Beep        ",
                                                  "  Pick Number ", "  Show Values ",
                                                  "  Colours     ", "  Exit        "};
    const bool mono = GetParam().monochrome;
    // In monochrome the hot letter looks like the rest of the item, and the highlight is 0x70,
    // which ExpectedCell turns into reverse video.
    const std::uint8_t item_colour = mono ? 0x0F : 0x3F;
    const std::uint8_t hot_colour = mono ? 0x0F : 0x3E;
    const std::uint8_t high_colour = mono ? 0x70 : 0x4F;
    Text(30, 5 + item, Labels[item], highlighted ? high_colour : item_colour);
    // Each label starts with two blanks, so its hot letter has index 2 and stands in column 30 + 2
    // = 32.
    if (!highlighted) Put(32, 5 + item, static_cast<std::uint8_t>(Labels[item][2]), hot_colour);
  }

  // Frames must go through here: bytes that did not reach the emulator would leave it behind what
  // the presenter believes is shown. The bytes are also returned, so that a test can measure or
  // search them.
  std::string Present() {
    const std::string out = presenter_->Frame(cells_.data(), cursor_);
    emulator_->Feed(out);
    return out;
  }

  // Compares the whole emulator screen with the cell memory, which stands `top_` rows and
  // `left_` columns from the terminal's top-left; around it the terminal must be blank.
  void ExpectScreenShowsCells() {
    int mismatches = 0;
    for (int row = 0; row < emulator_->Rows(); ++row) {
      for (int column = 0; column < emulator_->Columns(); ++column) {
        // Left as constructed, this is a blank in the terminal's own colours, which is what the
        // margins around the screen must show.
        EmulatedCell expected;
        const int screen_row = row - top_;
        const int screen_column = column - left_;
        if (screen_row >= 0 && screen_row < ScreenRows && screen_column >= 0 &&
            screen_column < ScreenColumns) {
          const std::size_t at =
              static_cast<std::size_t>(screen_row * RowStride + screen_column * 2);
          expected = ExpectedCell(cells_[at], cells_[at + 1], GetParam(), caps_);
        }
        const EmulatedCell shown = emulator_->At(row, column);
        // All mismatches are counted, but only the first five are described, so that a broken
        // frame does not print thousands of messages.
        if (!(shown == expected) && ++mismatches <= 5) {
          ADD_FAILURE() << "cell row " << row + 1 << " column " << column + 1 << ": shows U+"
                        << std::hex << static_cast<unsigned>(shown.ch) << " fg " << std::dec
                        << shown.foreground << " bg " << shown.background << " bold " << shown.bold
                        << " blink " << shown.blink << " underline " << shown.underline
                        << " reverse " << shown.reverse << " concealed " << shown.concealed
                        << ", expected U+" << std::hex << static_cast<unsigned>(expected.ch)
                        << " fg " << std::dec << expected.foreground << " bg "
                        << expected.background << " bold " << expected.bold << " blink "
                        << expected.blink << " underline " << expected.underline << " reverse "
                        << expected.reverse << " concealed " << expected.concealed;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_FALSE(emulator_->Scrolled());
    // A terminal that cannot hide the cursor (vt100) always shows it.
    if (!caps_.cursor_invisible.empty()) {
      EXPECT_EQ(emulator_->CursorVisible(), cursor_.visible);
    }
    // The position counts only while the cursor is visible. The cursor's coordinates start at 1
    // and the emulator's at 0, hence the subtraction: row 10 on a screen 2 rows down is emulator
    // row 11.
    if (cursor_.visible) {
      EXPECT_EQ(emulator_->Cursor().row, top_ + cursor_.y - 1);
      EXPECT_EQ(emulator_->Cursor().col, left_ + cursor_.x - 1);
    }
  }

  TerminalCapabilities caps_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<Emulator> emulator_;
  Cells cells_{};
  ScreenCursor cursor_{1, 1, false};
  int top_ = 0, left_ = 0;  // where the screen stands on the terminal
};

// The steps share one presenter and one emulator and depend on their order: each starts from the
// screen and the counters that the one before it left.
TEST_P(PresenterRoundTrip, ScriptedSequenceOfDraws) {
  {
    SCOPED_TRACE("full start");
    DrawStartScreen();
    Present();
    ExpectScreenShowsCells();
    // Nothing has been sent before the first frame, so all 2000 cells count as changed.
    EXPECT_EQ(presenter_->Stats().cells_changed, ScreenRows * ScreenColumns);
  }
  {
    SCOPED_TRACE("unchanged frame");
    const PresenterStats before = presenter_->Stats();
    // With neither a cell nor the cursor changed, the frame is empty and counts neither as a frame
    // nor as bytes.
    EXPECT_EQ(Present(), "");
    EXPECT_EQ(presenter_->Stats().frames, before.frames);
    EXPECT_EQ(presenter_->Stats().bytes_written, before.bytes_written);
  }
  {
    SCOPED_TRACE("highlight moves one row");
    // Taken before the frame, because the bound needs the screen both before and after it.
    const Snapshot before = Snap(*emulator_);
    DrawItem(0, false);
    DrawItem(1, true);
    const std::string out = Present();
    ExpectScreenShowsCells();
    const int bound = LowerBound(before, Snap(*emulator_));
    // Also keeps the division in the printed ratio below from dividing by zero.
    ASSERT_GT(bound, 0);
    // At most one and a half times the bound, written in whole numbers: a bound of 100 allows 150
    // bytes.
    EXPECT_LE(out.size() * 2, static_cast<std::size_t>(bound) * 3)
        << out.size() << " bytes against a lower bound of " << bound;
    std::printf("[ %s ] highlight move: %zu bytes, lower bound %d, ratio %.2f\n", GetParam().label,
                out.size(), bound, double(out.size()) / bound);
  }
  {
    SCOPED_TRACE("one cell");
    const std::uint64_t cells_before = presenter_->Stats().cells_changed;
    Put(40, 20, '#', 0x9C);
    Present();
    ExpectScreenShowsCells();
    EXPECT_EQ(presenter_->Stats().cells_changed, cells_before + 1);
  }
  {
    SCOPED_TRACE("last cell of the screen");
    Put(80, 25, 0xDB, 0x4E);
    Present();
    ExpectScreenShowsCells();
    // Now the last two cells change together, so the bottom-right cell is reached at the end of a
    // run and not on its own.
    Put(80, 25, 'Z', 0x07);
    Put(79, 25, 'Y', 0x07);
    Present();
    ExpectScreenShowsCells();
  }
  {
    SCOPED_TRACE("cells after column 80");
    // Column 80 of one row and column 1 of the next are neighbours in cell memory, but after
    // column 80 the terminal's cursor waits at the margin, so what follows must still land at the
    // start of row 8. Column 2 stays unchanged between two changes.
    Put(80, 7, 'A', 0x2F);
    Put(1, 8, 'B', 0x2F);
    Put(3, 8, 'C', 0x2F);
    Put(80, 12, 0xC4, 0x1F);
    Put(1, 13, 0xC4, 0x1F);
    Present();
    ExpectScreenShowsCells();
  }
  {
    SCOPED_TRACE("changes on both sides of a frame line");
    // Columns 50 and 70 hold the frame's vertical line and do not change. Whether the presenter
    // jumps over such a one-cell gap or writes it again, the line must survive and its neighbours
    // must not turn into line-drawing characters.
    Put(49, 16, 'x', 0x1F);
    Put(51, 16, 'y', 0x1F);
    Put(69, 15, 'z', 0x1F);
    Put(71, 15, 0xB3, 0x1F);
    Present();
    ExpectScreenShowsCells();
  }
  {
    SCOPED_TRACE("cursor shown, moved, hidden");
    // No cell changes here, so the frame has to be sent for the cursor alone.
    cursor_ = {10, 3, true};
    Present();
    ExpectScreenShowsCells();
    cursor_ = {80, 25, true};
    // Drawing this cell takes the terminal's cursor away from the corner, so the frame must bring
    // it back to column 80 of row 25.
    Put(5, 5, 'q', 0x71);
    const std::string moved = Present();
    ExpectScreenShowsCells();
    // Searching for an empty string finds it at position 0, so the check below would fail on a
    // terminal without this capability.
    if (!caps_.cursor_normal.empty()) {
      EXPECT_EQ(moved.find(caps_.cursor_normal), std::string::npos)
          << "the cursor was visible already";
    }
    cursor_ = {80, 7, true};  // right after the cell written last, in the pending-wrap column
    Put(80, 7, 'a', 0x2F);
    Present();
    ExpectScreenShowsCells();
    cursor_.visible = false;
    Present();
    ExpectScreenShowsCells();
  }
  {
    SCOPED_TRACE("resize to a larger terminal showing something else");
    emulator_->Resize(30, 100);
    // The red background is not reset afterwards, so the check also shows that the margins get the
    // terminal's own colours in spite of it.
    emulator_->Feed("\x1b[1;1H\x1b[41m");
    // One short of the 3000 cells, so the filling cannot scroll the terminal by itself and upset
    // the later check.
    emulator_->Feed(std::string(30 * 100 - 1, 'X'));
    presenter_->SetTerminalSize(100, 30);
    // Half of what is left over: (30 - 25) / 2 = 2 rows, and 10 columns from (100 - 80) / 2 below.
    top_ = 2;
    left_ = 10;
    for (std::size_t i = 0; i < CellMemorySize; i += 2) {
      cells_[i] = static_cast<std::uint8_t>(255 - i / 2);
      cells_[i + 1] = static_cast<std::uint8_t>(i / 2 * 11 + 5);
    }
    cursor_ = {20, 10, true};
    const PresenterStats before = presenter_->Stats();
    Present();
    ExpectScreenShowsCells();
    // A new size makes what was shown before worthless, so every cell counts as changed, even one
    // that happens to hold its old value, and all of them go out in one frame.
    EXPECT_EQ(presenter_->Stats().cells_changed - before.cells_changed, ScreenRows * ScreenColumns);
    EXPECT_EQ(presenter_->Stats().frames, before.frames + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, PresenterRoundTrip,
    ::testing::Values(
        TerminalSetup{"colour_256", "xterm-256color", false, CharacterSet::Utf8},
        TerminalSetup{"colour_8", "xterm", false, CharacterSet::Utf8},
        TerminalSetup{"mono_256", "xterm-256color", true, CharacterSet::Utf8},
        TerminalSetup{"mono_8", "xterm", true, CharacterSet::Utf8},
        TerminalSetup{"mono_without_secure_mode", "xterm", true, CharacterSet::Utf8, true},
        TerminalSetup{"colour_line_drawing", "xterm-256color", false, CharacterSet::Ascii},
        TerminalSetup{"mono_line_drawing", "xterm", true, CharacterSet::Ascii},
        TerminalSetup{"line_drawing_screen", "screen", false, CharacterSet::Ascii},
        TerminalSetup{"line_drawing_tmux", "tmux-256color", false, CharacterSet::Ascii},
        TerminalSetup{"line_drawing_linux", "linux", false, CharacterSet::Ascii},
        TerminalSetup{"line_drawing_vt100", "vt100", true, CharacterSet::Ascii, true},
        TerminalSetup{"line_drawing_rxvt", "rxvt", false, CharacterSet::Ascii},
        TerminalSetup{"other_set_screen", "screen", false, CharacterSet::Other},
        TerminalSetup{"latin1_colour_256", "xterm-256color", false, CharacterSet::Latin1},
        TerminalSetup{"latin1_mono_8", "xterm", true, CharacterSet::Latin1},
        TerminalSetup{"latin1_screen", "screen", false, CharacterSet::Latin1},
        TerminalSetup{"latin1_linux", "linux", false, CharacterSet::Latin1},
        TerminalSetup{"latin1_vt100", "vt100", true, CharacterSet::Latin1, true}),
    [](const ::testing::TestParamInfo<TerminalSetup>& info) {
      // The label becomes part of the test's name, so it must be unique and hold only letters,
      // digits and underscores.
      return std::string(info.param.label);
    });

// Neighbouring cells differ in both letter and attribute, so a row shifted by one column shows.
// The pattern repeats after 78 cells, not 80, so the next row starts differently too: cell 80 is
// 'C' with 0x20.
Cells PatternCells() {
  Cells cells{};
  for (std::size_t i = 0; i < CellMemorySize; i += 2) {
    cells[i] = static_cast<std::uint8_t>('A' + i / 2 % 26);
    cells[i + 1] = static_cast<std::uint8_t>(0x1E + i / 2 % 3);
  }
  return cells;
}

// A terminal that wraps at once after the last column would scroll when the bottom-right cell is
// written: that cell is drawn one column early and shifted by an inserted blank, or written with
// automatic margins off, or left alone when the terminal can do neither. The emulator wraps at
// once too, so a write that scrolls shows.
TEST(PresenterBottomRightCell, NeverWrittenWhereItWouldScroll) {
  // Two frames are sent per case, so drawing with margins off writes the corner twice. Inserting
  // writes it never, as the character arrives there by being shifted from column 79.
  const struct {
    const char* label;
    void (*adjust)(TerminalCapabilities&);
    bool drawn;
    int direct_writes;  // into the bottom-right cell
  } cases[] = {
      {"inserting a blank", [](TerminalCapabilities&) {}, true, 0},
      {"automatic margins off",
       [](TerminalCapabilities& caps) {
         // Both strings are needed: one to turn the margins off for the write, the other to turn
         // them on again.
         caps.exit_am_mode = "\x1b[?7l";
         caps.enter_am_mode = "\x1b[?7h";
       },
       true, 2},
      {"neither",
       [](TerminalCapabilities& caps) {
         // Both forms of inserting have to go, since either one would be enough to shift a
         // character into the corner.
         caps.parm_ich.clear();
         caps.insert_character.clear();
       },
       false, 0},
  };
  const TerminalSetup setup{"ansi", "ansi", false, CharacterSet::Utf8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities("ansi", caps, why)) << why;
    // The cases mean something only on an entry that wraps at once, so a differing terminal
    // database stops the test here.
    ASSERT_TRUE(caps.auto_right_margin && !caps.eat_newline_glitch);
    c.adjust(caps);
    Presenter presenter(caps, PresenterOptions{});
    Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Utf8,
                      emulation::LastColumnWrap::AtOnce);
    Cells cells = PatternCells();
    const std::size_t last = CellMemorySize - 2;
    // The first round paints the whole screen, the second changes the corner alone, so both a full
    // and a partial frame have to reach it.
    for (const std::uint8_t ch : {std::uint8_t{'Q'}, std::uint8_t{'R'}}) {
      cells[last] = ch;
      cells[last + 1] = 0x4F;
      emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));
      EXPECT_FALSE(emulator.Scrolled());
      // Column 79 matters most here: when a blank is inserted, the corner's character stands there
      // for a moment, and the cell's own content must be put back.
      for (int column = 0; column < ScreenColumns - 1; ++column) {
        const std::size_t at = static_cast<std::size_t>((ScreenRows - 1) * RowStride + column * 2);
        EXPECT_EQ(emulator.At(ScreenRows - 1, column),
                  ExpectedCell(cells[at], cells[at + 1], setup, caps))
            << "column " << column + 1;
      }
      const EmulatedCell corner = emulator.At(ScreenRows - 1, ScreenColumns - 1);
      if (c.drawn) {
        EXPECT_EQ(corner, ExpectedCell(cells[last], cells[last + 1], setup, caps));
      } else {
        EXPECT_EQ(corner.ch, U' ');
      }
    }
    // Counted over both frames, which is why this stands after the loop.
    EXPECT_EQ(emulator.BottomRightWrites(), c.direct_writes);
  }
}

TEST(PresenterNotice, ShowsOneCutLineThenRepaintsFully) {
  const TerminalSetup setup{"notice", "xterm-256color", false, CharacterSet::Utf8};
  TerminalCapabilities caps;
  std::string why;
  ASSERT_TRUE(LoadCapabilities(setup.term, caps, why)) << why;
  Presenter presenter(caps, PresenterOptions{});
  Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Utf8);
  const Cells cells = PatternCells();
  emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));

  // The presenter is not told of this size; the notice has to fit by the width passed to it.
  emulator.Resize(10, 40);
  const PresenterStats before = presenter.Stats();
  const std::string notice = presenter.Notice("Too\x1bsmall: 80 x 25 needed", 12);
  emulator.Feed(notice);
  // A notice adds to the bytes written but does not count as a frame.
  EXPECT_EQ(presenter.Stats().bytes_written, before.bytes_written + notice.size());
  EXPECT_EQ(presenter.Stats().frames, before.frames);
  std::u32string first_row;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 40; ++column) {
      const EmulatedCell cell = emulator.At(row, column);
      // Starting from the shown cell keeps its character equal, so the comparison tests just the
      // colours and attributes, which must all be the terminal's defaults.
      EmulatedCell expected_attributes = cell;
      expected_attributes.default_foreground = expected_attributes.default_background = true;
      expected_attributes.foreground = expected_attributes.background = -1;
      expected_attributes.bold = expected_attributes.blink = expected_attributes.underline =
          expected_attributes.reverse = expected_attributes.concealed = false;
      EXPECT_EQ(cell, expected_attributes) << row << "," << column;
      if (row == 0) {
        first_row += cell.ch;
      } else {
        EXPECT_EQ(cell.ch, U' ') << row << "," << column;
      }
    }
  }
  // The escape byte is replaced by a question mark and so cannot act as a control. The text is cut
  // after 12 characters, and the other 28 of the 40 columns stay blank.
  EXPECT_EQ(first_row, U"Too?small: 8" + std::u32string(28, U' '));

  emulator.Resize(ScreenRows, ScreenColumns);
  // Cells and cursor are the same as in the first frame, which would normally give an empty frame.
  // Neither Invalidate nor SetTerminalSize is called, so the full repaint has to follow from the
  // notice itself.
  emulator.Feed(presenter.Frame(cells.data(), ScreenCursor{1, 1, false}));
  for (int row = 0; row < ScreenRows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>(row * RowStride + column * 2);
      // Stops at the first wrong cell, unlike the checks above, since a missing repaint would fail
      // nearly everywhere.
      ASSERT_EQ(emulator.At(row, column), ExpectedCell(cells[at], cells[at + 1], setup, caps))
          << row << "," << column;
    }
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
