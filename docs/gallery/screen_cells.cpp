/*
 * Copies the virtual back end's screen into a CellPicture and cuts from a later picture the part
 * that differs from an earlier one. The gallery takes one picture before a scene runs and one when
 * the scene waits for a key, then has the difference cut out. Both functions append cells row by
 * row, the order CellPicture::At counts on.
 */
#include "docs/gallery/screen_cells.h"

#include <algorithm>

#include "velkarn/platform/core/console.h"
#include "velkarn/platform/virtual/virtual_backend.h"

namespace velkarn::gallery {

CellPicture ScreenCells() {
  CellPicture screen;
  screen.columns = platform::ScreenColumns;
  screen.rows = platform::ScreenRows;
  for (int y = 1; y <= screen.rows; ++y) {
    for (int x = 1; x <= screen.columns; ++x) {
      screen.cells.push_back({platform::virt::CharAt(x, y), platform::virt::AttrAt(x, y)});
    }
  }
  const platform::ScreenCursor cursor = platform::GetScreenCursor();
  if (cursor.visible) {
    // The console counts from 1 and a picture from 0, so a cursor at (1, 1) becomes (0, 0).
    screen.cursor_column = cursor.x - 1;
    screen.cursor_row = cursor.y - 1;
  }
  return screen;
}

CellPicture ChangedRegion(const CellPicture& before, const CellPicture& after, int margin) {
  // The bounds start inverted so that the first differing cell sets all four; right still at -1
  // after the scan means nothing differed.
  int left = after.columns, right = -1, top = after.rows, bottom = -1;
  for (int row = 0; row < after.rows; ++row) {
    for (int column = 0; column < after.columns; ++column) {
      const Cell& old_cell = before.At(column, row);
      const Cell& new_cell = after.At(column, row);
      if (old_cell.character == new_cell.character && old_cell.attribute == new_cell.attribute) {
        continue;
      }
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  CellPicture region;
  if (right < 0) return region;
  // With a margin of 1, changes in columns 3 to 44 give 2 to 45, while a change in column 0 stays
  // at 0.
  left = std::max(0, left - margin);
  top = std::max(0, top - margin);
  right = std::min(after.columns - 1, right + margin);
  bottom = std::min(after.rows - 1, bottom + margin);
  region.columns = right - left + 1;
  region.rows = bottom - top + 1;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column)
      region.cells.push_back(after.At(column, row));
  }
  if (after.cursor_column && after.cursor_row && *after.cursor_column >= left &&
      *after.cursor_column <= right && *after.cursor_row >= top && *after.cursor_row <= bottom) {
    region.cursor_column = *after.cursor_column - left;
    region.cursor_row = *after.cursor_row - top;
  }
  return region;
}

}  // namespace velkarn::gallery
