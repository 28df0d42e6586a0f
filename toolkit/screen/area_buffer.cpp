/*
 * Works out how many bytes the cells under an area need and supplies a buffer for them, recording
 * each one it takes in TakenBuffers.
 */
#include "toolkit/screen/area_buffer.h"

#include <algorithm>

namespace velkarn::toolkit {

namespace {

bool TookItself(const ScreenBuffer& buffer) {
  const std::vector<const std::uint8_t*>& taken = screen_buffer_state.TakenBuffers;
  return std::find(taken.begin(), taken.end(), buffer.bytes) != taken.end();
}

}  // namespace

std::size_t AreaBufferBytes(const FramedArea& area) { return CellBytes(ShownPart(area.frame)); }

void TakeBufferUnlessGiven(const FramedArea& area, ScreenBuffer& buffer) {
  // Ownership is told by address: a buffer not recorded there came from the program.
  if (buffer.bytes != nullptr && !TookItself(buffer)) return;
  const std::size_t bytes = AreaBufferBytes(area);
  if (buffer.bytes != nullptr && buffer.size >= bytes) return;
  buffer = NewScreenBuffer(bytes);
  screen_buffer_state.TakenBuffers.push_back(buffer.bytes);
}

}  // namespace velkarn::toolkit
