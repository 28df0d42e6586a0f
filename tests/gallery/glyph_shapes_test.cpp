// The line-drawing glyphs drawn as shapes: each stroke reaches the cell's edges where its
// neighbours' strokes arrive, and the lines join as the glyph's picture joins them, with no
// stub of one line poking across another and no gap at a corner.
#include "docs/gallery/glyph_shapes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace velkarn::gallery {
namespace {

using Bitmap = std::array<std::array<bool, CellWidth>, CellHeight>;

Bitmap Rasterize(const GlyphShape& shape) {
  Bitmap lit{};
  for (const ShapeRect& rect : shape.rects) {
    EXPECT_GE(rect.x, 0);
    EXPECT_GE(rect.y, 0);
    EXPECT_LE(rect.x + rect.width, CellWidth);
    EXPECT_LE(rect.y + rect.height, CellHeight);
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      for (int x = rect.x; x < rect.x + rect.width; ++x) lit[y][x] = true;
    }
  }
  return lit;
}

int ConnectedParts(const Bitmap& lit) {
  Bitmap seen{};
  int parts = 0;
  for (int y = 0; y < CellHeight; ++y) {
    for (int x = 0; x < CellWidth; ++x) {
      if (!lit[y][x] || seen[y][x]) continue;
      ++parts;
      std::vector<std::pair<int, int>> stack = {{x, y}};
      seen[y][x] = true;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        const std::array<std::pair<int, int>, 4> steps = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
        for (const auto& [dx, dy] : steps) {
          const int nx = cx + dx, ny = cy + dy;
          if (nx < 0 || ny < 0 || nx >= CellWidth || ny >= CellHeight) continue;
          if (!lit[ny][nx] || seen[ny][nx]) continue;
          seen[ny][nx] = true;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  return parts;
}

// Which units along an edge are lit, as a string of '#' and '.'.
std::string Edge(const Bitmap& lit, char side) {
  std::string out;
  if (side == 'u' || side == 'd') {
    const int y = side == 'u' ? 0 : CellHeight - 1;
    for (int x = 0; x < CellWidth; ++x) out += lit[y][x] ? '#' : '.';
  } else {
    const int x = side == 'l' ? 0 : CellWidth - 1;
    for (int y = 0; y < CellHeight; ++y) out += lit[y][x] ? '#' : '.';
  }
  return out;
}

// What a stroke of each kind lights where it crosses an edge: nothing, the centre line, or the
// two lines either side of it. The same for every glyph, so neighbours always meet.
std::string Crossing(char kind, bool vertical_edge) {
  const int length = vertical_edge ? CellHeight : CellWidth;
  const int centre = length / 2;
  std::string out(length, '.');
  if (kind == '1') out[centre - 1] = out[centre] = '#';
  if (kind == '2') out[centre - 4] = out[centre - 3] = out[centre + 2] = out[centre + 3] = '#';
  return out;
}

// How many rows (from the top or bottom) or columns (from the left or right) stay dark before
// the glyph's first lit unit.
int DarkFrom(const Bitmap& lit, char side) {
  const bool rows = side == 'u' || side == 'd';
  const int length = rows ? CellHeight : CellWidth;
  for (int step = 0; step < length; ++step) {
    const int at = (side == 'u' || side == 'l') ? step : length - 1 - step;
    const int across = rows ? CellWidth : CellHeight;
    for (int i = 0; i < across; ++i) {
      if (rows ? lit[at][i] : lit[i][at]) return step;
    }
  }
  return length;
}

// Towards an edge without a stroke the glyph reaches only as far as the strokes across it
// need: the centre line of a single one, the outer line of a double one.
int DarkExpected(char stroke, char across_one, char across_other, bool rows) {
  if (stroke != '0') return 0;
  const int centre = rows ? CellHeight / 2 : CellWidth / 2;
  return (across_one == '2' || across_other == '2') ? centre - 4 : centre - 1;
}

struct LineGlyph {
  std::uint8_t code;
  const char* name;
  // The stroke towards each edge: '0' none, '1' single, '2' double.
  char up, down, left, right;
  int parts;  // separate lines the glyph is drawn with
};

// The parts as the glyphs look: a double line is two, a double corner two nested corners, a
// double tee one line and two corners, a crossing of doubles four corners; a single stroke
// ending on a double line that passes through joins only its nearer line.
constexpr LineGlyph LineGlyphs[] = {
    {0xB3, "vertical", '1', '1', '0', '0', 1},
    {0xC4, "horizontal", '0', '0', '1', '1', 1},
    {0xDA, "down_and_right", '0', '1', '0', '1', 1},
    {0xD9, "up_and_left", '1', '0', '1', '0', 1},
    {0xC5, "cross", '1', '1', '1', '1', 1},
    {0xC3, "tee_right", '1', '1', '0', '1', 1},
    {0xBA, "double_vertical", '2', '2', '0', '0', 2},
    {0xCD, "double_horizontal", '0', '0', '2', '2', 2},
    {0xC9, "double_down_and_right", '0', '2', '0', '2', 2},
    {0xBB, "double_down_and_left", '0', '2', '2', '0', 2},
    {0xC8, "double_up_and_right", '2', '0', '0', '2', 2},
    {0xBC, "double_up_and_left", '2', '0', '2', '0', 2},
    {0xCB, "double_tee_down", '0', '2', '2', '2', 3},
    {0xCA, "double_tee_up", '2', '0', '2', '2', 3},
    {0xCC, "double_tee_right", '2', '2', '0', '2', 3},
    {0xB9, "double_tee_left", '2', '2', '2', '0', 3},
    {0xCE, "double_cross", '2', '2', '2', '2', 4},
    {0xD1, "single_down_from_double", '0', '1', '2', '2', 2},
    {0xCF, "single_up_from_double", '1', '0', '2', '2', 2},
    {0xB6, "single_left_from_double", '2', '2', '1', '0', 2},
    {0xC7, "single_right_from_double", '2', '2', '0', '1', 2},
    {0xD2, "double_down_from_single", '0', '2', '1', '1', 1},
    {0xB5, "double_left_from_single", '1', '1', '2', '0', 1},
    {0xD5, "single_down_double_right", '0', '1', '0', '2', 1},
    {0xB7, "double_down_single_left", '0', '2', '1', '0', 1},
    {0xBE, "single_up_double_left", '1', '0', '2', '0', 1},
    {0xD3, "double_up_single_right", '2', '0', '0', '1', 1},
    {0xD8, "single_through_double", '1', '1', '2', '2', 1},
    {0xD7, "double_through_single", '2', '2', '1', '1', 1},
};

void PrintTo(const LineGlyph& glyph, std::ostream* out) { *out << glyph.name; }

class LineGlyphTest : public ::testing::TestWithParam<LineGlyph> {};

TEST_P(LineGlyphTest, ReachesItsEdgesAndJoinsItsLines) {
  const LineGlyph& glyph = GetParam();
  const Bitmap lit = Rasterize(ShapeOf(glyph.code));
  EXPECT_EQ(Edge(lit, 'u'), Crossing(glyph.up, false));
  EXPECT_EQ(Edge(lit, 'd'), Crossing(glyph.down, false));
  EXPECT_EQ(Edge(lit, 'l'), Crossing(glyph.left, true));
  EXPECT_EQ(Edge(lit, 'r'), Crossing(glyph.right, true));
  EXPECT_EQ(ConnectedParts(lit), glyph.parts);
  // No stub of a line pokes out past the lines it meets.
  EXPECT_EQ(DarkFrom(lit, 'u'), DarkExpected(glyph.up, glyph.left, glyph.right, true));
  EXPECT_EQ(DarkFrom(lit, 'd'), DarkExpected(glyph.down, glyph.left, glyph.right, true));
  EXPECT_EQ(DarkFrom(lit, 'l'), DarkExpected(glyph.left, glyph.up, glyph.down, false));
  EXPECT_EQ(DarkFrom(lit, 'r'), DarkExpected(glyph.right, glyph.up, glyph.down, false));
}

INSTANTIATE_TEST_SUITE_P(CodePage437, LineGlyphTest, ::testing::ValuesIn(LineGlyphs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphShapesTest, EveryLineDrawingCodeIsAShapeAndLettersAreText) {
  for (int code = 0xB3; code <= 0xDA; ++code) {
    EXPECT_FALSE(ShapeOf(static_cast<std::uint8_t>(code)).rects.empty()) << std::hex << code;
  }
  for (const std::uint8_t code : {std::uint8_t{'A'}, std::uint8_t{' '}, std::uint8_t{0x01},
                                  std::uint8_t{0xAF}, std::uint8_t{0xE0}}) {
    EXPECT_TRUE(ShapeOf(code).rects.empty()) << std::hex << int{code};
  }
}

TEST(GlyphShapesTest, BlocksFillTheirPartAndShadesTheWholeCellFaintly) {
  struct Case {
    std::uint8_t code;
    ShapeRect rect;
    int opacity;
  };
  const Case cases[] = {
      {0xDB, {0, 0, CellWidth, CellHeight}, 100},
      {0xDC, {0, CellHeight / 2, CellWidth, CellHeight / 2}, 100},
      {0xDF, {0, 0, CellWidth, CellHeight / 2}, 100},
      {0xDD, {0, 0, CellWidth / 2, CellHeight}, 100},
      {0xDE, {CellWidth / 2, 0, CellWidth / 2, CellHeight}, 100},
      {0xB0, {0, 0, CellWidth, CellHeight}, 25},
      {0xB1, {0, 0, CellWidth, CellHeight}, 50},
      {0xB2, {0, 0, CellWidth, CellHeight}, 75},
  };
  for (const Case& c : cases) {
    const GlyphShape shape = ShapeOf(c.code);
    ASSERT_EQ(shape.rects.size(), 1u) << std::hex << int{c.code};
    EXPECT_EQ(shape.rects[0], c.rect) << std::hex << int{c.code};
    EXPECT_EQ(shape.opacity_percent, c.opacity) << std::hex << int{c.code};
  }
}

}  // namespace
}  // namespace velkarn::gallery
