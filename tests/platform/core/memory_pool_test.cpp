/*
 * Exercises the pool allocator through its free-byte count and the memory it hands out. The pool
 * is shared state, so each test starts with virt::Reset() and can then compare against the full
 * PoolCapacity. Between them the tests cover zeroed and aligned results, records that stay apart
 * despite padding, and the exact limit at which a request fails.
 */
#include "platform/core/memory_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/virtual/virtual_backend.h"

namespace velkarn::platform {
namespace {

struct Record {
  std::uint8_t small;
  double wide;
  char text[7];
};

TEST(MemoryPool, AllocationsAreZeroedAlignedAndCountedAgainstTheFreeFigure) {
  virt::Reset();
  EXPECT_EQ(PoolFreeBytes(), PoolCapacity);
  auto* bytes = static_cast<std::uint8_t*>(PoolAllocate(2240));
  EXPECT_EQ(PoolFreeBytes(), PoolCapacity - 2240);
  for (int i = 0; i < 2240; ++i) ASSERT_EQ(bytes[i], 0);

  Record& record = NewRecord<Record>();
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&record) % alignof(Record), 0u);
  // An upper bound, not an equality, because padding before the record may also be charged to the
  // pool.
  EXPECT_LE(PoolFreeBytes(), PoolCapacity - 2240 - sizeof(Record));
  EXPECT_EQ(record.wide, 0.0);
  EXPECT_NE(static_cast<void*>(&record), static_cast<void*>(bytes));
}

// Odd sizes leave the end of the pool unaligned: each record still starts aligned after the
// end of the one before, so no record's bytes are another's.
TEST(MemoryPool, RecordsOfOddSizesNeverOverlap) {
  virt::Reset();
  const struct {
    std::size_t bytes, alignment;
  } requests[] = {{1, 1},  {3, 8}, {7, 16},  {5, 2}, {9, 4},  {13, 8}, {1, 16},
                  {17, 8}, {2, 4}, {11, 16}, {6, 8}, {15, 1}, {3, 16}};
  struct Taken {
    std::uint8_t* start;
    std::size_t bytes;
    std::uint8_t fill;
  };
  std::vector<Taken> taken;
  for (const auto& request : requests) {
    auto* start = static_cast<std::uint8_t*>(PoolAllocate(request.bytes, request.alignment));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % request.alignment, 0u);
    if (!taken.empty()) {
      EXPECT_GE(start, taken.back().start + taken.back().bytes) << "record " << taken.size();
    }
    // Checked before filling; the earlier fills are nonzero, so an overlap with one would show
    // here too.
    for (std::size_t i = 0; i < request.bytes; ++i) ASSERT_EQ(start[i], 0);
    // Thirteen requests give 0xA0 to 0xAC, a different value for each record.
    const auto fill = static_cast<std::uint8_t>(0xA0 + taken.size());
    for (std::size_t i = 0; i < request.bytes; ++i) start[i] = fill;
    taken.push_back({start, request.bytes, fill});
  }
  // Runs only after every record is filled, so a later write that spilled into an earlier one is
  // caught.
  for (std::size_t record = 0; record < taken.size(); ++record) {
    for (std::size_t i = 0; i < taken[record].bytes; ++i) {
      ASSERT_EQ(taken[record].start[i], taken[record].fill) << "record " << record;
    }
  }
}

TEST(MemoryPool, RunningOutIsRunTimeError203AndResetEmptiesThePool) {
  virt::Reset();
  // Alignment 1 rules out padding, leaving exactly 10 bytes: 11 must fail, 10 must fit.
  PoolAllocate(PoolCapacity - 10, 1);
  try {
    PoolAllocate(11, 1);
    FAIL() << "allocation beyond the pool succeeded";
  } catch (const virt::ProcessEnded& ended) {
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.status, 203);
  }
  // The failed request must take nothing.
  EXPECT_EQ(PoolFreeBytes(), 10u);
  PoolAllocate(10, 1);
  EXPECT_EQ(PoolFreeBytes(), 0u);
  virt::Reset();
  EXPECT_EQ(PoolFreeBytes(), PoolCapacity);
}

}  // namespace
}  // namespace velkarn::platform
