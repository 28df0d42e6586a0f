// Where the 80 x 25 screen stands on the terminal: at exactly 80 x 25 the bytes are those the
// presenter has always sent; on a larger terminal the screen stands in the middle.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/e2e/emulator.h"
#include "platform/cp437.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/presenter.h"

namespace platform::terminal {
namespace {

using emulation::EmulatedCell;
using emulation::Emulator;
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
      {"xterm-256color", false, CharacterSet::Utf8,
       {22151, 22137}, {0x7084f6a8ee373e4aULL, 0x6e1c8b220f507fccULL}},
      {"screen", false, CharacterSet::Ascii,
       {23831, 23818}, {0xa8fdc8528ae24ccdULL, 0xe7926ac22acf3730ULL}},
      {"vt100", true, CharacterSet::Ascii,
       {13189, 13181}, {0x44b0d03b876831fbULL, 0x95eb9eb10bf280b5ULL}},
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

struct Placement {
  int top, left;
};

// The cells at `at`, every other terminal cell blank in the terminal's own colours, the cursor
// at its place on the screen, and nothing scrolled.
void ExpectShownAt(const Emulator& emulator, const Cells& cells, ScreenCursor cursor,
                   Placement at, int colors) {
  int mismatches = 0;
  for (int row = 0; row < emulator.Rows(); ++row) {
    for (int column = 0; column < emulator.Columns(); ++column) {
      const int screen_row = row - at.top;
      const int screen_column = column - at.left;
      EmulatedCell expected;  // blank, default colours
      if (screen_row >= 0 && screen_row < ScreenRows && screen_column >= 0 &&
          screen_column < ScreenColumns) {
        expected = ExpectedCell(&cells[static_cast<std::size_t>(screen_row * RowStride +
                                                                 screen_column * 2)],
                                colors);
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
    Emulator emulator(ScreenRows, ScreenColumns, CharacterSet::Utf8);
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
      for (const std::size_t at : {std::size_t{0}, std::size_t{RowStride - 2},
                                   std::size_t{RowStride}, CellMemorySize - RowStride,
                                   CellMemorySize - 2}) {
        cells[at] = static_cast<std::uint8_t>(cells[at] + 1);
        cells[at + 1] = static_cast<std::uint8_t>(cells[at + 1] ^ 0x21);
      }
      cursor = {80, 25, true};
      emulator.Feed(presenter.Frame(cells.data(), cursor));
      ExpectShownAt(emulator, cells, cursor, size.at, caps.colors);
    }
  }
}

}  // namespace
}  // namespace platform::terminal
