/*
 * Writes text that must not wrap at the screen's right edge; the caller's CutLine carries the stop
 * from piece to piece.
 */
#include "toolkit/screen/clipped_text.h"

#include "platform/core/console.h"

namespace velkarn::toolkit {

void WriteCut(CutLine& line, std::uint8_t ch) {
  if (line.at_edge) return;
  if (platform::CursorInLastScreenColumn()) {
    platform::WriteCharInPlace(ch);
    line.at_edge = true;
    return;
  }
  platform::WriteChar(ch);
}

void WriteCut(CutLine& line, std::string_view text) {
  for (char ch : text) WriteCut(line, static_cast<std::uint8_t>(ch));
}

bool MoveCursorInside(int x, int y) {
  const platform::OutputWindow window = platform::GetOutputWindow();
  // A window over columns 10 to 20 is 20 - 10 + 1 = 11 wide, so x = 12 is refused.
  if (x < 1 || y < 1 || x > window.x2 - window.x1 + 1 || y > window.y2 - window.y1 + 1) {
    return false;
  }
  platform::MoveCursor(x, y);
  return true;
}

}  // namespace velkarn::toolkit
