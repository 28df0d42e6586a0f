/*
 * Paints the whole screen straight into cell memory, in a pattern worked out from each position.
 */
#include "tests/support/screen_painters.h"

#include <cstdint>

#include "platform/core/console.h"

namespace velkarn::test_support {

void PaintDistinctScreen() {
  std::uint8_t* memory = platform::CellMemory();
  for (int y = 1; y <= platform::ScreenRows; ++y) {
    for (int x = 1; x <= platform::ScreenColumns; ++x) {
      std::uint8_t* cell = memory + (y - 1) * platform::RowStride + (x - 1) * 2;
      // Characters stay within '!' to 'z', so no cell is blank; cell (1,1) gets ')' and attribute
      // 4.
      cell[0] = static_cast<std::uint8_t>('!' + (x + y * 7) % 90);
      cell[1] = static_cast<std::uint8_t>(x * 3 + y);
    }
  }
}

}  // namespace velkarn::test_support
