/*
 * Runs WriteAt over a table of positions and compares the whole screen with a model built from
 * each row's expected pieces. Every case starts from a reset screen filled with one known cell,
 * with the window, cursor and colour set to distinctive values. After the single call it checks
 * characters, attributes, that surrounding state, and the record of changed cells.
 */
#include "platform/core/write_at.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/virtual/virtual_backend.h"

namespace velkarn::platform {
namespace {

// Text at a place: what lands in which cells, what is cut at the screen's edges, and that the
// cursor, the window, the colour and every other cell stay as they were (nothing scrolls).
TEST(WriteAt, WritesWhereToldCutAtTheEdgeAndMovesNothing) {
  struct Piece {
    int y, x;
    std::string text;  // the row's cells from column x
  };
  const std::string eighty = [] {
    std::string s;
    // The letters repeat every 26 columns, so column 80 holds 'B' and text shifted by a column
    // would not match.
    for (int i = 0; i < ScreenColumns; ++i) s += static_cast<char>('A' + i % 26);
    return s;
  }();
  const struct {
    const char* name;
    int x, y;
    std::string text;
    std::vector<Piece> written;
    // Columns count from 1 here, which leaves 0 free to mean no mark.
    int marked_first, marked_last;  // columns marked on row y; 0 for none
  } cases[] = {
      {"80 characters on the last row", 1, 25, eighty, {{25, 1, eighty}}, 1, 80},
      {"the screen's last cell alone", 80, 25, "Z", {{25, 80, "Z"}}, 80, 80},
      {"cut at the right edge", 75, 25, "Status line", {{25, 75, "Status"}}, 75, 80},
      {"cut at the left edge", -2, 3, "abcdef", {{3, 1, "def"}}, 1, 3},
      {"inside a row", 10, 12, "F2-Save", {{12, 10, "F2-Save"}}, 10, 16},
      {"a row above the screen", 1, 0, "lost", {}, 0, 0},
      {"a row below the screen", 1, 26, "lost", {}, 0, 0},
      {"right of the screen", 81, 5, "lost", {}, 0, 0},
      {"left of the screen", -4, 5, "lost", {}, 0, 0},
      {"nothing", 5, 5, "", {}, 0, 0},
  };
  // Differs from both Before and the CurrentColor set below, so a write that used the wrong
  // attribute shows up.
  constexpr std::uint8_t Written = 0x70;
  constexpr std::uint8_t Before = 0x1E;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    virt::Reset();
    // Each cell is two bytes, the character and then its attribute.
    for (std::size_t i = 0; i < CellMemorySize; i += 2) {
      CellMemory()[i] = '.';
      CellMemory()[i + 1] = Before;
    }
    SetOutputWindow(5, 20, 60, 25);
    // Window-relative: 5 + 56 - 1 = 60 and 20 + 6 - 1 = 25, the window's bottom right corner,
    // where output that advanced the cursor would have to wrap or scroll. The call also has to
    // come after SetOutputWindow, whose origin it counts from.
    MoveCursor(56, 6);
    CurrentColor = 0x4E;
    (void)TakeChangedCells();

    WriteAt(c.x, c.y, c.text, Written);

    std::vector<std::string> expected(ScreenRows, std::string(ScreenColumns, '.'));
    std::vector<std::string> expected_attributes(
        ScreenRows, std::string(ScreenColumns, static_cast<char>(Before)));
    // Pieces hold only the visible part: "abcdef" at x = -2 puts a, b and c in columns -2 to 0, so
    // "def" starts at column 1.
    for (const Piece& piece : c.written) {
      auto& row = expected[static_cast<std::size_t>(piece.y - 1)];
      row.replace(static_cast<std::size_t>(piece.x - 1), piece.text.size(), piece.text);
      expected_attributes[static_cast<std::size_t>(piece.y - 1)].replace(
          static_cast<std::size_t>(piece.x - 1), piece.text.size(), piece.text.size(),
          static_cast<char>(Written));
    }
    for (int y = 1; y <= ScreenRows; ++y) {
      SCOPED_TRACE(y);
      std::string attributes;
      for (int x = 1; x <= ScreenColumns; ++x) attributes += static_cast<char>(virt::AttrAt(x, y));
      EXPECT_EQ(virt::RowBytes(y), expected[static_cast<std::size_t>(y - 1)]);
      EXPECT_EQ(attributes, expected_attributes[static_cast<std::size_t>(y - 1)]);
    }
    EXPECT_EQ(GetScreenCursor().x, 60);
    EXPECT_EQ(GetScreenCursor().y, 25);
    const OutputWindow window = GetOutputWindow();
    EXPECT_EQ(window.x1, 5);
    EXPECT_EQ(window.y1, 20);
    EXPECT_EQ(window.x2, 60);
    EXPECT_EQ(window.y2, 25);
    EXPECT_EQ(CurrentColor, 0x4E);

    const ChangedCells changed = TakeChangedCells();
    for (int row = 0; row < ScreenRows; ++row) {
      const ColumnSpan& span = changed.rows[static_cast<std::size_t>(row)];
      // Spans count from 0 and the table from 1, so columns 75 to 80 are expected as 74 to 79.
      if (c.marked_first != 0 && row == c.y - 1) {
        EXPECT_EQ(span.first, c.marked_first - 1);
        EXPECT_EQ(span.last, c.marked_last - 1);
      } else {
        EXPECT_TRUE(IsEmpty(span)) << "row " << row + 1;
      }
    }
  }
}

}  // namespace
}  // namespace velkarn::platform
