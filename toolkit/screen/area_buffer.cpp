#include "toolkit/screen/area_buffer.h"

#include <algorithm>

namespace velkarn::toolkit {

namespace {

bool TookItself(const ScreenBuffer& buffer) {
  const std::vector<const std::uint8_t*>& taken = screen_buffer_state.TakenBuffers;
  return std::find(taken.begin(), taken.end(), buffer.bytes) != taken.end();
}

}  // namespace

std::size_t AreaBufferBytes(const FramedArea& area) {
  const FramePlace& frame = area.frame;
  const int columns = ShownRight(frame) - frame.x1 + 1;
  const int rows = ShownBottom(frame) - frame.y1 + 1;
  return 2 * static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

void TakeBufferUnlessGiven(const FramedArea& area, ScreenBuffer& buffer) {
  if (buffer.bytes != nullptr && !TookItself(buffer)) return;
  const std::size_t bytes = AreaBufferBytes(area);
  if (buffer.bytes != nullptr && buffer.size >= bytes) return;
  buffer = NewScreenBuffer(bytes);
  screen_buffer_state.TakenBuffers.push_back(buffer.bytes);
}

}  // namespace velkarn::toolkit
