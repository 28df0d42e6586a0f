// Checks of a frame on the screen that the screen's edge may clip, and of the cells around it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/console.h"
#include "platform/virtual/virtual_backend.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {

// Frame corners in screen coordinates; the bottom-right one may lie past the screen's edge.
struct Corners {
  int x1, y1, x2, y2;
  int ShownRight() const { return std::min(x2, platform::ScreenColumns); }
  int ShownBottom() const { return std::min(y2, platform::ScreenRows); }
  friend std::ostream& operator<<(std::ostream& out, const Corners& c) {
    return out << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
};

// A title and the column where it starts in a frame's top line.
struct TitleAt {
  std::string_view title;
  int column;
  friend void PrintTo(const TitleAt& c, std::ostream* out) {
    *out << (c.title.empty() ? "no title" : "\"" + std::string(c.title) + "\"") << " at column "
         << c.column;
  }
};

// A title, what of it the top line shows, and where that starts: `offset` columns right of the
// top-left corner.
struct TitleShown {
  std::string_view title;
  std::string_view shown;
  int offset;
  friend void PrintTo(const TitleShown& c, std::ostream* out) {
    *out << '"' << c.title << "\" shown as \"" << c.shown << '"';
  }
};

// The frame's lines where they are on the screen, in `attribute`; the top line is checked only
// when `top_line` is set (a title stands in it).
inline void ExpectFrameAt(const Corners& c, std::uint8_t attribute, bool top_line = true) {
  const auto expect = [&](int x, int y, std::uint8_t ch) {
    EXPECT_EQ(virt::CharAt(x, y), ch) << "at " << x << "," << y << " of " << c;
    EXPECT_EQ(virt::AttrAt(x, y), attribute) << "at " << x << "," << y << " of " << c;
  };
  const bool right = c.x2 <= platform::ScreenColumns;
  const bool bottom = c.y2 <= platform::ScreenRows;
  for (int x = c.x1 + 1; x <= std::min(c.x2 - 1, platform::ScreenColumns); ++x) {
    if (top_line) expect(x, c.y1, 0xC4);
    if (bottom) expect(x, c.y2, 0xC4);
  }
  for (int y = c.y1 + 1; y <= std::min(c.y2 - 1, platform::ScreenRows); ++y) {
    expect(c.x1, y, 0xB3);
    if (right) expect(c.x2, y, 0xB3);
  }
  if (top_line) expect(c.x1, c.y1, 0xDA);
  if (top_line && right) expect(c.x2, c.y1, 0xBF);
  if (bottom) expect(c.x1, c.y2, 0xC0);
  if (right && bottom) expect(c.x2, c.y2, 0xD9);
}

// Every cell outside the frame's part on the screen is as it was in `before`.
inline void ExpectUnchangedOutside(const ScreenState& before, const Corners& c) {
  const ScreenState now = ScreenState::Take();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      if (x >= c.x1 && x <= c.ShownRight() && y >= c.y1 && y <= c.ShownBottom()) continue;
      const std::size_t at = static_cast<std::size_t>((y - 1) * platform::RowStride + (x - 1) * 2);
      ASSERT_EQ(now.cells[at], before.cells[at]) << "character at " << x << "," << y << " of " << c;
      ASSERT_EQ(now.cells[at + 1], before.cells[at + 1])
          << "attribute at " << x << "," << y << " of " << c;
    }
  }
}

}  // namespace velkarn::toolkit_test
