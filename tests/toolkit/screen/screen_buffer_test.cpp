/*
 * Saves rectangles of the text screen into raw bytes, restores them, and compares both with what
 * the virtual screen holds. The screen is painted before each test, and snapshots taken ahead of
 * an operation give the expected result after it. The layout under test is two bytes per cell,
 * character then attribute, going down each column before moving right. Other tests cover the
 * limits: reversed corners, cells beyond the 80 by 25 screen, and buffers shorter than the
 * rectangle or empty.
 */
#include "toolkit/screen/screen_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/memory_pool.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::RestoreScreenArea;
using toolkit::SaveScreenArea;
using toolkit::ScreenBuffer;

// A byte still holding this value counts as never written, so a copy that stored 0xEE itself would
// go unnoticed.
constexpr std::uint8_t Untouched = 0xEE;

// Bytes with room around them; the ScreenBuffer sees only `size` of them from `offset` on, so
// a write past its end shows in the bytes behind.
struct GuardedBytes {
  std::vector<std::uint8_t> bytes;
  std::size_t offset;
  std::size_t size;

  // Lays out 16 guard bytes, the `size` usable ones and 16 more. The fill covers the guards too,
  // so GuardsIntact() can hold only with the default fill.
  GuardedBytes(std::size_t size, std::uint8_t fill = Untouched)
      : bytes(size + 32, fill), offset(16), size(size) {}
  ScreenBuffer Buffer() { return ScreenBuffer{bytes.data() + offset, size}; }
  std::uint8_t At(std::size_t i) const { return bytes[offset + i]; }
  bool GuardsIntact() const {
    // One pass checks both guards: with size 8, i = 0 looks at bytes 0 and 24, i = 15 at bytes 15
    // and 39.
    for (std::size_t i = 0; i < offset; ++i) {
      if (bytes[i] != Untouched || bytes[offset + size + i] != Untouched) return false;
    }
    return true;
  }
};

class ScreenBufferTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    PaintDistinctScreen();
  }
};

TEST_F(ScreenBufferTest, NewBufferComesZeroedFromThePool) {
  const std::size_t free_before = platform::PoolFreeBytes();
  const ScreenBuffer buffer = toolkit::NewScreenBuffer(660);
  EXPECT_EQ(buffer.size, 660u);
  EXPECT_EQ(free_before - platform::PoolFreeBytes(), 660u);
  for (std::size_t i = 0; i < buffer.size; ++i) ASSERT_EQ(buffer.bytes[i], 0) << i;
}

TEST_F(ScreenBufferTest, SavesColumnByColumnEachFromTheTop) {
  GuardedBytes saved(8);
  SaveScreenArea(10, 5, 11, 6, saved.Buffer());
  // Row by row, {11, 5} would come second; 2 by 2 cells is the smallest rectangle that tells the
  // two orders apart.
  const std::array<std::array<int, 2>, 4> order = {{{10, 5}, {10, 6}, {11, 5}, {11, 6}}};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto [x, y] = order[i];
    EXPECT_EQ(saved.At(2 * i), virt::CharAt(x, y)) << "cell " << i;
    EXPECT_EQ(saved.At(2 * i + 1), virt::AttrAt(x, y)) << "cell " << i;
  }
  EXPECT_TRUE(saved.GuardsIntact());
}

TEST_F(ScreenBufferTest, RestoreWritesBackWhatSaveTook) {
  const ScreenState before = ScreenState::Take();
  const ScreenBuffer buffer = toolkit::NewScreenBuffer(2 * 7 * 4);
  SaveScreenArea(3, 20, 9, 23, buffer);
  platform::SetOutputWindow(2, 19, 12, 24);
  platform::CurrentColor = 0x4E;
  platform::ClearWindow();
  platform::SetOutputWindow(1, 1, 80, 25);
  platform::MoveCursor(before.cursor_column, before.cursor_row);

  // Only the rectangle comes back; the cleared cells around it stay cleared.
  RestoreScreenArea(3, 20, 9, 23, buffer);
  for (int y = 19; y <= 24; ++y) {
    for (int x = 2; x <= 12; ++x) {
      const bool inside = x >= 3 && x <= 9 && y >= 20 && y <= 23;
      // Snapshot offsets count from zero: cell (3, 20) starts 19 strides and 4 bytes in.
      const std::size_t at = (y - 1) * platform::RowStride + (x - 1) * 2;
      if (inside) {
        EXPECT_EQ(virt::CharAt(x, y), before.cells[at]) << x << "," << y;
        EXPECT_EQ(virt::AttrAt(x, y), before.cells[at + 1]) << x << "," << y;
      } else {
        EXPECT_EQ(virt::CharAt(x, y), ' ') << x << "," << y;
        EXPECT_EQ(virt::AttrAt(x, y), 0x4E) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(platform::CurrentColor, 0x4E);
  EXPECT_EQ(platform::CursorColumn(), before.cursor_column);
  EXPECT_EQ(platform::CursorRow(), before.cursor_row);
}

TEST_F(ScreenBufferTest, EmptyRectanglesCopyNothing) {
  const ScreenState before = ScreenState::Take();
  // The first rectangle has its columns reversed, the second its rows. With the corners swapped
  // each would be 2 by 2 cells, exactly the 8 bytes offered, so code that put them in order would
  // be caught.
  for (const auto& [x1, y1, x2, y2] :
       std::vector<std::array<std::uint8_t, 4>>{{11, 5, 10, 6}, {10, 6, 11, 5}}) {
    GuardedBytes saved(8);
    SaveScreenArea(x1, y1, x2, y2, saved.Buffer());
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(saved.At(i), Untouched);
    GuardedBytes pattern(8, 0x41);
    RestoreScreenArea(x1, y1, x2, y2, pattern.Buffer());
  }
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

// Columns 79..81 and rows 24..26: the cells of column 81 and row 26 lie off the screen, as do
// column and row 0. Off-screen cells keep their place in the layout.
struct OffScreenCase {
  std::uint8_t x1, y1, x2, y2;
};
// GoogleTest finds this by the argument's namespace. The casts make the coordinates print as
// numbers, since a std::uint8_t streams as a character.
void PrintTo(const OffScreenCase& c, std::ostream* out) {
  *out << "(" << int(c.x1) << "," << int(c.y1) << ")-(" << int(c.x2) << "," << int(c.y2) << ")";
}

class OffScreenRectangle : public ScreenBufferTest,
                           public ::testing::WithParamInterface<OffScreenCase> {};

TEST_P(OffScreenRectangle, SaveSkipsCellsOffTheScreen) {
  const OffScreenCase c = GetParam();
  const std::size_t cells = (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1);
  GuardedBytes saved(2 * cells);
  SaveScreenArea(c.x1, c.y1, c.x2, c.y2, saved.Buffer());
  // Advances for skipped cells too: in (0,0)-(2,2) the first visible cell, (1,1), is the fifth and
  // owns bytes 8 and 9.
  std::size_t i = 0;
  for (int x = c.x1; x <= c.x2; ++x) {
    for (int y = c.y1; y <= c.y2; ++y, i += 2) {
      if (x >= 1 && x <= 80 && y >= 1 && y <= 25) {
        EXPECT_EQ(saved.At(i), virt::CharAt(x, y)) << x << "," << y;
        EXPECT_EQ(saved.At(i + 1), virt::AttrAt(x, y)) << x << "," << y;
      } else {
        EXPECT_EQ(saved.At(i), Untouched) << x << "," << y;
        EXPECT_EQ(saved.At(i + 1), Untouched) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(saved.GuardsIntact());
}

TEST_P(OffScreenRectangle, RestoreTouchesOnlyCellsOnTheScreen) {
  const OffScreenCase c = GetParam();
  const std::size_t cells = (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1);
  GuardedBytes pattern(2 * cells);
  for (std::size_t i = 0; i < 2 * cells; ++i) {
    // Each byte differs from the others, the longest case ending at 0x80 + 41 = 0xA9, so a cell
    // taken from the wrong place shows.
    pattern.bytes[pattern.offset + i] = static_cast<std::uint8_t>(0x80 + i);
  }
  std::vector<std::uint8_t> expected = ScreenState::Take().cells;
  std::size_t i = 0;
  for (int x = c.x1; x <= c.x2; ++x) {
    for (int y = c.y1; y <= c.y2; ++y, i += 2) {
      if (x >= 1 && x <= 80 && y >= 1 && y <= 25) {
        const std::size_t at = (y - 1) * platform::RowStride + (x - 1) * 2;
        expected[at] = pattern.At(i);
        expected[at + 1] = pattern.At(i + 1);
      }
    }
  }
  // Drops the marks left by the painting, so those read below come from the restore.
  platform::TakeChangedCells();
  RestoreScreenArea(c.x1, c.y1, c.x2, c.y2, pattern.Buffer());
  EXPECT_TRUE(SameCells(ScreenState::Take().cells, expected));
  // The restore goes around the console, so it marks what it wrote itself.
  const platform::ChangedCells changed = platform::TakeChangedCells();
  for (int x = std::max<int>(c.x1, 1); x <= std::min<int>(c.x2, 80); ++x) {
    for (int y = std::max<int>(c.y1, 1); y <= std::min<int>(c.y2, 25); ++y) {
      const platform::ColumnSpan& span = changed.rows[y - 1];
      // Spans count columns from zero and include both ends. A span may be wider than the cells
      // written; only a missing mark fails.
      EXPECT_TRUE(x - 1 >= span.first && x - 1 <= span.last) << "unmarked " << x << "," << y;
    }
  }
}

// In order: past the right and bottom edges, column and row 0, 3 visible columns of 13, and 6
// visible rows of 21.
INSTANTIATE_TEST_SUITE_P(Clipping, OffScreenRectangle,
                         ::testing::Values(OffScreenCase{79, 24, 81, 26}, OffScreenCase{0, 0, 2, 2},
                                           OffScreenCase{78, 1, 90, 1},
                                           OffScreenCase{1, 20, 1, 40}));

TEST_F(ScreenBufferTest, SaveStopsWhereTheBufferEnds) {
  // Four cells want 8 bytes; the buffer has 5: two cells and the third cell's character.
  GuardedBytes saved(5);
  SaveScreenArea(10, 5, 11, 6, saved.Buffer());
  EXPECT_EQ(saved.At(0), virt::CharAt(10, 5));
  EXPECT_EQ(saved.At(1), virt::AttrAt(10, 5));
  EXPECT_EQ(saved.At(2), virt::CharAt(10, 6));
  EXPECT_EQ(saved.At(3), virt::AttrAt(10, 6));
  EXPECT_EQ(saved.At(4), virt::CharAt(11, 5));
  // The third cell's attribute would be byte 5, the first guard byte behind the buffer.
  EXPECT_TRUE(saved.GuardsIntact());
}

TEST_F(ScreenBufferTest, RestoreStopsWhereTheBufferEnds) {
  const ScreenState before = ScreenState::Take();
  // The guards hold 0x41 as well, so reading past the fifth byte would put 0x41 into the attribute
  // of (11, 5).
  GuardedBytes pattern(5, 0x41);
  RestoreScreenArea(10, 5, 11, 6, pattern.Buffer());
  EXPECT_EQ(virt::CharAt(10, 5), 0x41);
  EXPECT_EQ(virt::AttrAt(10, 5), 0x41);
  EXPECT_EQ(virt::CharAt(10, 6), 0x41);
  EXPECT_EQ(virt::AttrAt(10, 6), 0x41);
  EXPECT_EQ(virt::CharAt(11, 5), 0x41);
  const std::size_t attr_11_5 = 4 * platform::RowStride + 10 * 2 + 1;
  const std::size_t cell_11_6 = 5 * platform::RowStride + 10 * 2;
  EXPECT_EQ(virt::AttrAt(11, 5), before.cells[attr_11_5]);
  EXPECT_EQ(virt::CharAt(11, 6), before.cells[cell_11_6]);
  EXPECT_EQ(virt::AttrAt(11, 6), before.cells[cell_11_6 + 1]);
}

TEST_F(ScreenBufferTest, AnEmptyBufferCopiesNothing) {
  const ScreenState before = ScreenState::Take();
  // The rectangle is the full screen, wanting 4000 bytes, so only the empty buffer can stop the
  // copies.
  SaveScreenArea(1, 1, 80, 25, ScreenBuffer{});
  RestoreScreenArea(1, 1, 80, 25, ScreenBuffer{});
  EXPECT_TRUE(SameScreen(ScreenState::Take(), before));
}

}  // namespace
}  // namespace velkarn::toolkit_test
