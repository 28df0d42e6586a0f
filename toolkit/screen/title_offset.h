// Where a title stands in the top line of a frame.
#pragma once

#include <cstddef>

namespace toolkit {

// Offset from the frame's left edge of a title of `title_length` characters centred over an
// interior `width` columns wide: half of width + 1 - title_length, rounded half away from zero.
constexpr int TitleOffset(int width, std::size_t title_length) {
  const int d = width + 1 - static_cast<int>(title_length);
  return d >= 0 ? (d + 1) / 2 : -((1 - d) / 2);
}

}  // namespace toolkit
