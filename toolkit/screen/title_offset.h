// Where a title stands in the top line of a frame, and how much of it the line holds.
#pragma once

#include <cstddef>

namespace velkarn::toolkit {

// Offset from the frame's left edge of a title of `title_length` characters centred over an
// interior `width` columns wide: half of width + 1 - title_length, rounded half away from zero.
constexpr int TitleOffset(int width, std::size_t title_length) {
  const int d = width + 1 - static_cast<int>(title_length);
  return d >= 0 ? (d + 1) / 2 : -((1 - d) / 2);
}

// The longest title the top line of a frame `width` columns wide inside shows: width + 1
// characters, which TitleOffset starts on the top-left corner and ends just before the
// top-right one. A longer title is cut to this length, so it never leaves the frame.
constexpr std::size_t TitleRoom(int width) {
  return width < 0 ? 0 : static_cast<std::size_t>(width) + 1;
}

}  // namespace velkarn::toolkit
