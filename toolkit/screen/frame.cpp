/*
 * Draws frames and titles one cell at a time through PutChar, which drops cells off the screen, so
 * callers may pass corners past its edge. The lines are drawn first and the four corners last.
 */
#include "toolkit/screen/frame.h"

#include <algorithm>

#include "platform/core/console.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/title_offset.h"

namespace velkarn::toolkit {

namespace {

constexpr std::uint8_t Horizontal = 0xC4;
constexpr std::uint8_t Vertical = 0xB3;
constexpr std::uint8_t TopLeft = 0xDA;
constexpr std::uint8_t TopRight = 0xBF;
constexpr std::uint8_t BottomLeft = 0xC0;
constexpr std::uint8_t BottomRight = 0xD9;

void PutChar(int x, int y, std::uint8_t ch) {
  if (x < 1 || x > platform::ScreenColumns || y < 1 || y > platform::ScreenRows) return;
  platform::MoveCursor(x, y);
  platform::WriteCharInPlace(ch);
}

}  // namespace

void DrawFrame(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back) {
  SetForeground(fore);
  SetBackground(back);
  // Bounds the loops by the screen: with x2 = 90 the horizontal lines end at column 80, and
  // PutChar drops the right-hand line.
  const int last_x = std::min(x2 - 1, platform::ScreenColumns);
  const int last_y = std::min(y2 - 1, platform::ScreenRows);
  for (int x = x1 + 1; x <= last_x; ++x) {
    PutChar(x, y1, Horizontal);
    PutChar(x, y2, Horizontal);
  }
  for (int y = y1 + 1; y <= last_y; ++y) {
    PutChar(x1, y, Vertical);
    PutChar(x2, y, Vertical);
  }
  PutChar(x1, y1, TopLeft);
  PutChar(x2, y1, TopRight);
  PutChar(x1, y2, BottomLeft);
  PutChar(x2, y2, BottomRight);
}

void DrawFrameTitle(int x, int y, int width, std::string_view title) {
  // The cut comes before TitleOffset, which must centre the length really drawn.
  title = title.substr(0, std::min(title.size(), TitleRoom(width)));
  const int first = x + TitleOffset(width, title.size());
  for (std::size_t i = 0; i < title.size(); ++i) {
    PutChar(first + static_cast<int>(i), y, static_cast<std::uint8_t>(title[i]));
  }
}

}  // namespace velkarn::toolkit
