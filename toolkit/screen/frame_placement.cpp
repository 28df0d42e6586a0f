/*
 * Places a frame by treating columns and rows as two separate spans, then answers how much of the
 * placed frame and of its inside the screen shows.
 */
#include "toolkit/screen/frame_placement.h"

#include <algorithm>

#include "platform/core/console.h"

namespace velkarn::toolkit {

namespace {

struct Span {
  int first, last;
};

// One axis of the placement: `size` cells asked for from `first` on a screen of `screen` cells.
Span PlaceSpan(int first, int size, int screen) {
  // On 80 columns, size 20 gives highest 61, so a start at 70 moves to 61 and ends at 80; size 100
  // gives 79.
  const int highest = size <= screen ? screen - size + 1 : screen - 1;
  first = std::clamp(first, 1, std::max(highest, 1));
  return Span{first, first + size - 1};
}

}  // namespace

FramePlace PlaceFrame(int x, int y, int columns, int rows) {
  const Span across = PlaceSpan(x, columns, platform::ScreenColumns);
  const Span down = PlaceSpan(y, rows, platform::ScreenRows);
  return FramePlace{across.first, down.first, across.last, down.last};
}

int ShownRight(const FramePlace& place) { return std::min(place.x2, platform::ScreenColumns); }
int ShownBottom(const FramePlace& place) { return std::min(place.y2, platform::ScreenRows); }
// x2 - 1 leaves out the frame's own line, unless that line is already off the screen.
int InsideRight(const FramePlace& place) { return std::min(place.x2 - 1, platform::ScreenColumns); }
int InsideBottom(const FramePlace& place) { return std::min(place.y2 - 1, platform::ScreenRows); }

}  // namespace velkarn::toolkit
