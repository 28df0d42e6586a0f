// The code page 437 glyphs a picture draws as shapes rather than as text: the line-drawing
// characters, whose strokes must meet the neighbouring cells' exactly, and the block and shade
// characters, which fill their cell or part of it.
#pragma once

#include <cstdint>
#include <vector>

namespace velkarn::gallery {

// One cell of a picture, in picture units: the glyphs' strokes fall on whole units.
inline constexpr int CellWidth = 10;
inline constexpr int CellHeight = 20;

// A filled rectangle within the cell, from its top-left corner (x, y), in picture units.
struct ShapeRect {
  int x, y, width, height;
  friend bool operator==(const ShapeRect&, const ShapeRect&) = default;
};

struct GlyphShape {
  std::vector<ShapeRect> rects;  // in the cell's foreground colour
  int opacity_percent = 100;     // the shades: 25, 50 and 75
};

// The shape of `code`, or no rectangles for a glyph drawn as text (and for a blank).
// Line-drawing characters (B3h-DAh) are strokes from the cell's centre to its edges, single or
// double, joined as a frame's corners, tees and crossings join; a single stroke reaching a
// double one meets its nearer line where the double passes through and both lines where it
// turns.
GlyphShape ShapeOf(std::uint8_t code);

}  // namespace velkarn::gallery
