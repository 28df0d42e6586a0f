#include "docs/gallery/glyph_shapes.h"

#include <array>

namespace velkarn::gallery {

namespace {

constexpr int Thickness = 2;  // of a stroke
constexpr int Apart = 3;      // a double stroke's lines lie this far either side of the centre
constexpr int CentreX = CellWidth / 2;
constexpr int CentreY = CellHeight / 2;

enum Stroke : std::uint8_t { None, Single, Double };

// The strokes from the centre towards each edge.
struct Arms {
  Stroke up, down, left, right;
};

// B3h to DAh in order.
constexpr std::array<Arms, 0xDA - 0xB3 + 1> LineDrawing = {{
    {Single, Single, None, None},      // B3 │
    {Single, Single, Single, None},    // B4 ┤
    {Single, Single, Double, None},    // B5 ╡
    {Double, Double, Single, None},    // B6 ╢
    {None, Double, Single, None},      // B7 ╖
    {None, Single, Double, None},      // B8 ╕
    {Double, Double, Double, None},    // B9 ╣
    {Double, Double, None, None},      // BA ║
    {None, Double, Double, None},      // BB ╗
    {Double, None, Double, None},      // BC ╝
    {Double, None, Single, None},      // BD ╜
    {Single, None, Double, None},      // BE ╛
    {None, Single, Single, None},      // BF ┐
    {Single, None, None, Single},      // C0 └
    {Single, None, Single, Single},    // C1 ┴
    {None, Single, Single, Single},    // C2 ┬
    {Single, Single, None, Single},    // C3 ├
    {None, None, Single, Single},      // C4 ─
    {Single, Single, Single, Single},  // C5 ┼
    {Single, Single, None, Double},    // C6 ╞
    {Double, Double, None, Single},    // C7 ╟
    {Double, None, None, Double},      // C8 ╚
    {None, Double, None, Double},      // C9 ╔
    {Double, None, Double, Double},    // CA ╩
    {None, Double, Double, Double},    // CB ╦
    {Double, Double, None, Double},    // CC ╠
    {None, None, Double, Double},      // CD ═
    {Double, Double, Double, Double},  // CE ╬
    {Single, None, Double, Double},    // CF ╧
    {Double, None, Single, Single},    // D0 ╨
    {None, Single, Double, Double},    // D1 ╤
    {None, Double, Single, Single},    // D2 ╥
    {Double, None, None, Single},      // D3 ╙
    {Single, None, None, Double},      // D4 ╘
    {None, Single, None, Double},      // D5 ╒
    {None, Double, None, Single},      // D6 ╓
    {Double, Double, Single, Single},  // D7 ╫
    {Single, Single, Double, Double},  // D8 ╪
    {Single, None, Single, None},      // D9 ┘
    {None, Single, None, Single},      // DA ┌
}};

// One arm seen along its own axis: `opposite` continues it through the centre, `before` and
// `after` are the arms across it on the side of smaller and of larger coordinates.
struct ArmContext {
  Stroke stroke, opposite, before, after;
};

// Where the line of an arm at `offset` across the axis starts, measured from the centre
// towards the arm's edge (negative: past the centre).
int LineStart(const ArmContext& arm, int offset) {
  const bool double_across = arm.before == Double || arm.after == Double;
  if (arm.stroke == Single) {
    if (!double_across) return 0;
    // Through a double line it stops at the nearer line, at a turn it reaches the farther.
    const bool through = arm.before != None && arm.after != None && arm.opposite == None;
    return through ? Apart : -Apart;
  }
  if (arm.before == None && arm.after == None) return 0;
  if (!double_across) return 0;  // meets the single stroke across at the centre
  const Stroke beside = offset < 0 ? arm.before : arm.after;
  return beside != None ? Apart : -Apart;
}

std::vector<int> LineOffsets(Stroke stroke) {
  if (stroke == Single) return {0};
  if (stroke == Double) return {-Apart, Apart};
  return {};
}

// Every line of an arm as a rectangle reaching from its start, half a stroke before it so that
// corners fill, to the cell's edge. `sign` is -1 for up and left, +1 for down and right.
void AddArm(std::vector<ShapeRect>& rects, const ArmContext& arm, bool vertical, int sign) {
  const int centre_along = vertical ? CentreY : CentreX;
  const int centre_across = vertical ? CentreX : CentreY;
  const int edge = sign < 0 ? 0 : (vertical ? CellHeight : CellWidth);
  for (const int offset : LineOffsets(arm.stroke)) {
    const int start = centre_along + sign * (LineStart(arm, offset) - Thickness / 2);
    const int low = sign < 0 ? edge : start;
    const int length = sign < 0 ? start - edge : edge - start;
    const int across = centre_across + offset - Thickness / 2;
    rects.push_back(vertical ? ShapeRect{across, low, Thickness, length}
                             : ShapeRect{low, across, length, Thickness});
  }
}

}  // namespace

GlyphShape ShapeOf(std::uint8_t code) {
  switch (code) {
    case 0xB0:
      return {{{0, 0, CellWidth, CellHeight}}, 25};  // ░
    case 0xB1:
      return {{{0, 0, CellWidth, CellHeight}}, 50};  // ▒
    case 0xB2:
      return {{{0, 0, CellWidth, CellHeight}}, 75};  // ▓
    case 0xDB:
      return {{{0, 0, CellWidth, CellHeight}}};  // █
    case 0xDC:
      return {{{0, CentreY, CellWidth, CellHeight - CentreY}}};  // ▄
    case 0xDD:
      return {{{0, 0, CentreX, CellHeight}}};  // ▌
    case 0xDE:
      return {{{CentreX, 0, CellWidth - CentreX, CellHeight}}};  // ▐
    case 0xDF:
      return {{{0, 0, CellWidth, CentreY}}};  // ▀
    default:
      break;
  }
  GlyphShape shape;
  if (code < 0xB3 || code > 0xDA) return shape;
  const Arms arms = LineDrawing[code - 0xB3];
  AddArm(shape.rects, {arms.up, arms.down, arms.left, arms.right}, true, -1);
  AddArm(shape.rects, {arms.down, arms.up, arms.left, arms.right}, true, +1);
  AddArm(shape.rects, {arms.left, arms.right, arms.up, arms.down}, false, -1);
  AddArm(shape.rects, {arms.right, arms.left, arms.up, arms.down}, false, +1);
  return shape;
}

}  // namespace velkarn::gallery
