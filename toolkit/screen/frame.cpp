#include "toolkit/screen/frame.h"

#include "platform/console.h"
#include "toolkit/screen/text_color.h"

namespace toolkit {

namespace {

constexpr std::uint8_t Horizontal = 0xC4;
constexpr std::uint8_t Vertical = 0xB3;
constexpr std::uint8_t TopLeft = 0xDA;
constexpr std::uint8_t TopRight = 0xBF;
constexpr std::uint8_t BottomLeft = 0xC0;
constexpr std::uint8_t BottomRight = 0xD9;

void PutChar(int x, int y, std::uint8_t ch) {
  platform::MoveCursor(x, y);
  platform::WriteChar(ch);
}

}  // namespace

void DrawFrame(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
               std::uint8_t fore, std::uint8_t back) {
  SetForeground(fore);
  SetBackground(back);
  for (int x = x1 + 1; x <= x2 - 1; ++x) {
    PutChar(x, y1, Horizontal);
    PutChar(x, y2, Horizontal);
  }
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    PutChar(x1, y, Vertical);
    PutChar(x2, y, Vertical);
  }
  PutChar(x1, y1, TopLeft);
  PutChar(x2, y1, TopRight);
  PutChar(x1, y2, BottomLeft);
  PutChar(x2, y2, BottomRight);
}

}  // namespace toolkit
