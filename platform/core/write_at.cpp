/*
 * Clips the text to one screen row, stores character and attribute pairs in cell memory, then
 * marks the span changed.
 */
#include "platform/core/write_at.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/console.h"

namespace velkarn::platform {

void WriteAt(int x, int y, std::string_view text, std::uint8_t attribute) {
  if (y < 1 || y > ScreenRows) return;
  // In long long, x plus the length cannot overflow int. For x = -1 and "Hello", first is 1 and
  // last is 3, so "llo" is written.
  const long long first = std::max(1LL, static_cast<long long>(x));
  const long long last =
      std::min(static_cast<long long>(ScreenColumns),
               static_cast<long long>(x) + static_cast<long long>(text.size()) - 1);
  if (first > last) return;
  std::uint8_t* row = CellMemory() + static_cast<std::ptrdiff_t>(y - 1) * RowStride;
  for (long long column = first; column <= last; ++column) {
    std::uint8_t* cell = row + (column - 1) * 2;
    cell[0] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(column - x)]);
    cell[1] = attribute;
  }
  MarkCellsChanged(static_cast<int>(first), y, static_cast<int>(last), y);
}

}  // namespace velkarn::platform
