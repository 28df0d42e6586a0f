// The whole screen at one moment, and comparisons of two screens whose failures name the rows
// that differ: their text, and the columns where characters or attributes differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/console.h"

namespace velkarn::test_support {

// The cells, the output window and the cursor at one moment.
struct Snapshot {
  std::vector<std::uint8_t> cells;
  platform::OutputWindow window;
  platform::ScreenCursor cursor;
  std::uint8_t cursor_column;  // relative to the output window
  std::uint8_t cursor_row;

  static Snapshot Take();
  std::uint8_t Char(int x, int y) const { return cells[Offset(x, y)]; }
  std::uint8_t Attr(int x, int y) const { return cells[Offset(x, y) + 1]; }
  // Columns x1..x2 of row y as their character bytes.
  std::string Text(int y, int x1 = 1, int x2 = platform::ScreenColumns) const;
  // Whether every cell of columns x1..x2 of row y has attribute `attr`.
  bool AllAttr(int y, int x1, int x2, std::uint8_t attr) const;

  // The same screen: every cell, the output window, and the cursor's place in the window.
  friend bool operator==(const Snapshot& a, const Snapshot& b);
  // The window, the cursor and the rows as text.
  friend void PrintTo(const Snapshot& snapshot, std::ostream* out);

 private:
  static std::size_t Offset(int x, int y) {
    return static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
  }
};

// Whether `actual` shows the same screen as `expected` (as ==); a failure lists the rows that
// differ, the window and the cursor where they differ.
::testing::AssertionResult SameScreen(const Snapshot& actual, const Snapshot& expected);
// Whether two copies of the cell memory hold the same cells; a failure lists the rows that
// differ.
::testing::AssertionResult SameCells(const std::vector<std::uint8_t>& actual,
                                     const std::vector<std::uint8_t>& expected);

}  // namespace velkarn::test_support
