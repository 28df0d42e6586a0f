// The virtual back end's screen as a picture of cells, and the part of it a widget changed.
#pragma once

#include "docs/gallery/cell_picture.h"

namespace velkarn::gallery {

// The whole 80 x 25 screen as it stands, with the cursor where it shows.
CellPicture ScreenCells();

// The smallest rectangle of `after` holding every cell that differs from `before` (both whole
// screens), widened by `margin` cells on each side as far as the screen goes, the cursor moved
// with it. Nothing changed gives an empty picture.
CellPicture ChangedRegion(const CellPicture& before, const CellPicture& after, int margin);

}  // namespace velkarn::gallery
