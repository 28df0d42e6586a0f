// A piece of the 80 x 25 screen as cells, and its picture as SVG: backgrounds and glyphs in the
// PC's sixteen colours, each glyph the Unicode form of its code page 437 character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkarn::gallery {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
};

struct CellPicture {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;  // row by row, columns * rows of them
  // Where the cursor shows, from 0 at the picture's top-left; none when it is hidden or lies
  // outside the picture.
  std::optional<int> cursor_column, cursor_row;

  const Cell& At(int column, int row) const { return cells[row * columns + column]; }
};

// The colour the page and the pictures show for colour number 0-15, as "#rrggbb".
std::string_view PaletteColor(int color);

// The picture as an SVG document, the same bytes for the same cells. Backgrounds are rectangles
// in runs along each row; the line-drawing, block and shade characters are shapes
// (glyph_shapes.h), every other glyph text at its own cell's place in a monospace font; blinking
// cells blink, and the cursor is an underline in its cell's foreground. `title` names the
// picture for readers that show one.
std::string PictureSvg(const CellPicture& picture, std::string_view title);

}  // namespace velkarn::gallery
