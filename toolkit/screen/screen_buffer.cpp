#include "toolkit/screen/screen_buffer.h"

#include "platform/core/console.h"
#include "platform/core/memory_pool.h"

namespace velkarn::toolkit {

ScreenBuffer NewScreenBuffer(std::size_t size) {
  return ScreenBuffer{static_cast<std::uint8_t*>(platform::PoolAllocate(size, 1)), size};
}

namespace {

bool OnScreen(int x, int y) {
  return x >= 1 && x <= platform::ScreenColumns && y >= 1 && y <= platform::ScreenRows;
}

std::uint8_t* CellAt(int x, int y) {
  return VideoBuffer + (y - 1) * platform::RowStride + (x - 1) * 2;
}

// Visits the rectangle's cells in buffer order with the buffer index of each, as long as the
// buffer has room for the cell's first byte; `copy` gets the cell and the bytes it may use.
template <class CopyCell>
void ForEachCell(int x1, int y1, int x2, int y2, const ScreenBuffer& buffer, CopyCell copy) {
  std::size_t index = 0;
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) {
      if (index >= buffer.size) return;
      const std::size_t room = buffer.size - index;
      if (OnScreen(x, y)) copy(CellAt(x, y), buffer.bytes + index, room < 2 ? room : 2);
      index += 2;
    }
  }
}

}  // namespace

void SaveScreenArea(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                    const ScreenBuffer& buffer) {
  ForEachCell(x1, y1, x2, y2, buffer,
              [](const std::uint8_t* cell, std::uint8_t* saved, std::size_t bytes) {
                for (std::size_t i = 0; i < bytes; ++i) saved[i] = cell[i];
              });
}

void RestoreScreenArea(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
                       const ScreenBuffer& buffer) {
  ForEachCell(x1, y1, x2, y2, buffer,
              [](std::uint8_t* cell, const std::uint8_t* saved, std::size_t bytes) {
                for (std::size_t i = 0; i < bytes; ++i) cell[i] = saved[i];
              });
  platform::MarkCellsChanged(x1, y1, x2, y2);
}

}  // namespace velkarn::toolkit
