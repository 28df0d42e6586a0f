// Where a frame stands on the 80 x 25 screen when the place asked for would take it off.
#pragma once

namespace velkarn::toolkit {

// Corners of a placed frame in screen coordinates. The top-left corner is always on the screen;
// the bottom-right one lies past the screen's right or bottom edge only for a frame wider or
// taller than the screen, whose cells there are not shown.
struct FramePlace {
  int x1, y1, x2, y2;
};

// A frame `columns` x `rows` cells in all (its lines included) asked for with its top-left
// corner at (x, y). Along each axis on its own: a frame that fits on the screen but would leave
// it is moved just far enough to stand on it (left or up, so that its right or bottom line is
// the screen's last column or row; right or down from a corner at 0); a frame too large for
// the screen keeps its corner's column or row, at most column 79 or row 24 so that one column
// or row of its inside shows, and is clipped at the screen's edge. A frame that fits where it
// was asked for stays there.
FramePlace PlaceFrame(int x, int y, int columns, int rows);

// The last column and row of a placed frame on the screen, and of its inside on the screen.
int ShownRight(const FramePlace& place);
int ShownBottom(const FramePlace& place);
int InsideRight(const FramePlace& place);
int InsideBottom(const FramePlace& place);

}  // namespace velkarn::toolkit
