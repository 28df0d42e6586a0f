// Where the 80 x 25 screen stands on the terminal: at exactly 80 x 25 the bytes are those the
// presenter has always sent; on a larger terminal the screen stands in the middle.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/capabilities.h"
#include "platform/terminal/presenter.h"
#include "platform/text/cp437.h"
#include "tests/support/e2e/emulator.h"

namespace velkarn::platform::terminal {
namespace {

using emulation::EmulatedCell;
using emulation::Emulator;
using emulation::LastColumnWrap;
using Cells = std::array<std::uint8_t, CellMemorySize>;

// Every character code and a spread of attributes.
Cells FixedScreen() {
  Cells cells{};
  for (std::size_t i = 0; i < ScreenRows * ScreenColumns; ++i) {
    cells[2 * i] = static_cast<std::uint8_t>(i);
    cells[2 * i + 1] = static_cast<std::uint8_t>(i * 37);
  }
  return cells;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The full repaints of a fixed screen, recorded from the presenter before it knew the
// terminal's size: with a visible cursor, then again after an invalidation with the cursor hidden.
// A deliberate change of the presenter's bytes records new values here.
TEST(PresenterAtExactSize, FullRepaintsAreTheBytesSentBefore) {
  const struct {
    const char* term;
    bool monochrome;
    CharacterSet set;
    std::size_t size[2];
    std::uint64_t hash[2];
  } cases[] = {
      // clang-format off
      {"xterm-256color", false, CharacterSet::Utf8,
       {22151, 22137}, {0x7084f6a8ee373e4aULL, 0x6e1c8b220f507fccULL}},
      {"screen", false, CharacterSet::Ascii,
       {23831, 23818}, {0xa8fdc8528ae24ccdULL, 0xe7926ac22acf3730ULL}},
      {"vt100", true, CharacterSet::Ascii,
       {13031, 13023}, {0x87c7da5738abca45ULL, 0x365abec65f856657ULL}},
      // clang-format on
  };
  const Cells cells = FixedScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(c.term, caps, why)) << why;
    Presenter presenter(caps, PresenterOptions{.monochrome = c.monochrome, .character_set = c.set});
    presenter.SetTerminalSize(ScreenColumns, ScreenRows);
    const std::string first = presenter.Frame(cells.data(), ScreenCursor{20, 10, true});
    presenter.Invalidate();
    const std::string second = presenter.Frame(cells.data(), ScreenCursor{20, 10, false});
    EXPECT_EQ(first.size(), c.size[0]);
    EXPECT_EQ(Fnv1a(first), c.hash[0]);
    EXPECT_EQ(second.size(), c.size[1]);
    EXPECT_EQ(Fnv1a(second), c.hash[1]);
  }
}

// What a colour terminal with UTF-8 shows for one cell.
EmulatedCell ExpectedCell(const std::uint8_t* cell, int colors) {
  constexpr int AnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int foreground = cell[1] & 0x0F;
  EmulatedCell e;
  e.ch = Cp437ToUnicode(cell[0]);
  e.default_foreground = e.default_background = false;
  e.foreground = AnsiOfPc[foreground & 7] + (foreground >= 8 && colors >= 16 ? 8 : 0);
  e.bold = foreground >= 8 && colors < 16;
  e.background = AnsiOfPc[(cell[1] >> 4) & 7];
  e.blink = (cell[1] & 0x80) != 0;
  return e;
}

// How the terminal of this entry leaves its last column.
LastColumnWrap WrapOf(const TerminalCapabilities& caps) {
  return caps.auto_right_margin && !caps.eat_newline_glitch ? LastColumnWrap::AtOnce
                                                            : LastColumnWrap::Deferred;
}

struct Placement {
  int top, left;
};

// The cells at `at`, every other terminal cell blank in the terminal's own colours, the cursor
// at its place on the screen, and nothing scrolled. Where the terminal can neither switch its
// automatic margins off nor insert a character, the screen's bottom-right cell, which would
// scroll it, stays as the clear left it.
void ExpectShownAt(const Emulator& emulator, const Cells& cells, ScreenCursor cursor, Placement at,
                   int colors, bool corner_drawn = true) {
  int mismatches = 0;
  for (int row = 0; row < emulator.Rows(); ++row) {
    for (int column = 0; column < emulator.Columns(); ++column) {
      const int screen_row = row - at.top;
      const int screen_column = column - at.left;
      EmulatedCell expected;  // blank, default colours
      const bool undrawn_corner =
          !corner_drawn && screen_row == ScreenRows - 1 && screen_column == ScreenColumns - 1;
      if (screen_row >= 0 && screen_row < ScreenRows && screen_column >= 0 &&
          screen_column < ScreenColumns && !undrawn_corner) {
        expected = ExpectedCell(
            &cells[static_cast<std::size_t>(screen_row * RowStride + screen_column * 2)], colors);
      }
      const EmulatedCell shown = emulator.At(row, column);
      if (!(shown == expected) && ++mismatches <= 5) {
        ADD_FAILURE() << "terminal row " << row + 1 << " column " << column + 1 << " shows U+"
                      << std::hex << static_cast<unsigned>(shown.ch) << std::dec << " fg "
                      << shown.foreground << " bg " << shown.background << ", expected U+"
                      << std::hex << static_cast<unsigned>(expected.ch) << std::dec << " fg "
                      << expected.foreground << " bg " << expected.background;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_FALSE(emulator.Scrolled());
  EXPECT_EQ(emulator.Cursor().row, at.top + cursor.y - 1);
  EXPECT_EQ(emulator.Cursor().col, at.left + cursor.x - 1);
}

// Each new size stands the screen in the middle again, clearing whatever the terminal showed;
// an odd margin leaves its extra column on the right and its extra row at the bottom. On a
// terminal that scrolls after its bottom-right cell (ansi), that cell is only avoided where the
// screen reaches it.
TEST(PresenterPlacement, TheScreenStandsInTheMiddleOfEachNewSize) {
  const struct {
    int columns, rows;
    Placement at;
  } sizes[] = {{100, 30, {2, 10}}, {81, 26, {0, 0}}, {120, 40, {7, 20}},
               {83, 28, {1, 1}},   {80, 25, {0, 0}}, {101, 25, {0, 10}}};
  for (const char* term : {"xterm-256color", "ansi"}) {
    SCOPED_TRACE(term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(term, caps, why)) << why;
    Presenter presenter(caps, PresenterOptions{});
    Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Utf8, WrapOf(caps));
    Cells cells = FixedScreen();
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
      emulator.Resize(size.rows, size.columns);
      emulator.Feed("\x1b[H\x1b[41;33m" + std::string(size.columns * size.rows - 1, 'X') +
                    "\x1b[m");
      presenter.SetTerminalSize(size.columns, size.rows);
      ScreenCursor cursor{20, 10, true};
      emulator.Feed(presenter.Frame(cells.data(), cursor));
      ExpectShownAt(emulator, cells, cursor, size.at, caps.colors);

      // Changes at the screen's corners and edges, and the cursor in its last cell.
      for (const std::size_t at :
           {std::size_t{0}, std::size_t{RowStride - 2}, std::size_t{RowStride},
            CellMemorySize - RowStride, CellMemorySize - 2}) {
        cells[at] = static_cast<std::uint8_t>(cells[at] + 1);
        cells[at + 1] = static_cast<std::uint8_t>(cells[at + 1] ^ 0x21);
      }
      cursor = {80, 25, true};
      emulator.Feed(presenter.Frame(cells.data(), cursor));
      ExpectShownAt(emulator, cells, cursor, size.at, caps.colors);
    }
  }
}

// The emulator these tests rely on: on a terminal that wraps at once, writing the bottom-right
// cell scrolls, unless its automatic margins are off; libvterm's own wrap waits and never does.
TEST(EmulatorWrappingAtOnce, ScrollsWhenTheBottomRightCellIsWritten) {
  const struct {
    const char* label;
    LastColumnWrap wrap;
    const char* margins;  // sent before the write
    bool scrolls;
  } cases[] = {
      {"waiting wrap", LastColumnWrap::Deferred, "", false},
      {"wrap at once", LastColumnWrap::AtOnce, "", true},
      {"wrap at once, margins off", LastColumnWrap::AtOnce, "\x1b[?7l", false},
      {"wrap at once, margins off and on again", LastColumnWrap::AtOnce, "\x1b[?7l\x1b[?7h", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Utf8, c.wrap);
    emulator.Feed("\x1b[1;1Htop\x1b[25;80H");
    emulator.Feed(c.margins);
    emulator.Feed("Z");
    EXPECT_EQ(emulator.Scrolled(), c.scrolls);
    EXPECT_EQ(emulator.At(0, 0).ch, c.scrolls ? U' ' : U't');
    EXPECT_EQ(emulator.At(ScreenRows - (c.scrolls ? 2 : 1), ScreenColumns - 1).ch, U'Z');

    // A character after a full row goes to the next row's start, however the wrap comes.
    Emulator rows(ScreenRows, ScreenColumns, CharacterSet::Utf8, c.wrap);
    rows.Feed("\x1b[1;1H" + std::string(ScreenColumns, 'a') + "b");
    EXPECT_EQ(rows.At(0, ScreenColumns - 1).ch, U'a');
    EXPECT_EQ(rows.At(1, 0).ch, U'b');
    EXPECT_EQ(rows.At(2, 0).ch, U' ');
    EXPECT_FALSE(rows.Scrolled());
  }
}

// Terminals with automatic margins and without xenl move to the next line as soon as the last
// column is written, so writing the terminal's bottom-right cell scrolls it. Where the screen
// fills the terminal exactly, at the start or after a resize from a larger size, that cell is
// drawn without scrolling, by each way the entry offers (inserting a character: ansi, cons25;
// margins off: teraterm), or left alone where it offers none (pcansi). Row 1 stays the screen's
// first row.
TEST(PresenterPlacement, AScreenFillingATerminalThatWrapsAtOnceNeverScrollsIt) {
  const struct {
    const char* term;
    bool corner_drawn;
  } terminals[] = {{"ansi", true}, {"cons25", true}, {"teraterm", true}, {"pcansi", false}};
  struct Size {
    int columns, rows;
  };
  const struct {
    const char* label;
    std::vector<Size> before;  // the sizes the terminal had before it was 80 x 25
  } histories[] = {
      {"started at 80 x 25", {}},
      {"larger, then 80 x 25", {{100, 30}}},
      {"one column wider, then 80 x 25", {{81, 25}}},
      {"one row taller, then 80 x 25", {{80, 26}}},
      {"80 x 25, larger, 80 x 25 again", {{80, 25}, {120, 40}}},
  };
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(terminal.term);
    TerminalCapabilities caps;
    std::string why;
    ASSERT_TRUE(LoadCapabilities(terminal.term, caps, why)) << why;
    ASSERT_TRUE(caps.auto_right_margin && !caps.eat_newline_glitch);
    for (const auto& history : histories) {
      SCOPED_TRACE(history.label);
      Presenter presenter(caps, PresenterOptions{});
      Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Utf8, WrapOf(caps));
      Cells cells = FixedScreen();
      const ScreenCursor cursor{20, 10, true};
      for (const Size& size : history.before) {
        emulator.Resize(size.rows, size.columns);
        presenter.SetTerminalSize(size.columns, size.rows);
        emulator.Feed(presenter.Frame(cells.data(), cursor));
      }
      emulator.Resize(ScreenRows, ScreenColumns);
      presenter.SetTerminalSize(ScreenColumns, ScreenRows);
      emulator.Feed(presenter.Frame(cells.data(), cursor));
      ExpectShownAt(emulator, cells, cursor, {0, 0}, caps.colors, terminal.corner_drawn);

      // The bottom-right cell and its neighbour changed, then the bottom-right cell alone.
      for (const std::size_t at : {CellMemorySize - 4, CellMemorySize - 2}) {
        cells[at] = static_cast<std::uint8_t>(cells[at] + 1);
        cells[at + 1] = static_cast<std::uint8_t>(cells[at + 1] ^ 0x21);
        emulator.Feed(presenter.Frame(cells.data(), cursor));
        ExpectShownAt(emulator, cells, cursor, {0, 0}, caps.colors, terminal.corner_drawn);
      }
    }
  }
}

}  // namespace
}  // namespace velkarn::platform::terminal
