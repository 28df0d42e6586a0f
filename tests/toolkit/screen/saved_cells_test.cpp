// The memory a record keeps for the cells under it: grown only when an open needs more, never
// shared with another record, kept where it is when the holder moves.
#include "toolkit/screen/saved_cells.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>

namespace velkarn::toolkit_test {
namespace {

using toolkit::SavedCells;
using toolkit::ScreenBuffer;

TEST(SavedCellsTest, TakeGivesAtLeastWhatIsAskedAndGrowsOnlyWhenTooSmall) {
  struct Case {
    std::size_t held;  // what an earlier Take asked for
    std::size_t asked;
    bool same_memory;
  };
  for (const Case& c : {Case{100, 100, true}, Case{100, 40, true}, Case{100, 0, true},
                        Case{100, 101, false}, Case{100, 4000, false}}) {
    SCOPED_TRACE(testing::Message() << c.held << " then " << c.asked);
    SavedCells cells;
    const ScreenBuffer first = cells.Take(c.held);
    ASSERT_NE(first.bytes, nullptr);
    ASSERT_GE(first.size, c.held);
    const ScreenBuffer second = cells.Take(c.asked);
    EXPECT_GE(second.size, c.asked);
    EXPECT_EQ(second == first, c.same_memory);
    EXPECT_EQ(cells.View(), second);
  }
  EXPECT_EQ(SavedCells().View(), ScreenBuffer{});
}

TEST(SavedCellsTest, CopiesHoldNothingOfTheOriginalAndMovesKeepTheMemory) {
  SavedCells original;
  const ScreenBuffer view = original.Take(200);

  SavedCells copy = original;
  EXPECT_EQ(copy.View(), ScreenBuffer{});

  // Copied over, a holder keeps its own memory: a view of it stays valid.
  SavedCells other;
  const ScreenBuffer other_view = other.Take(50);
  other = original;
  EXPECT_EQ(other.View(), other_view);
  EXPECT_EQ(original.View(), view);

  SavedCells moved = std::move(original);
  EXPECT_EQ(moved.View(), view);
  SavedCells assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.View(), view);
}

}  // namespace
}  // namespace velkarn::toolkit_test
