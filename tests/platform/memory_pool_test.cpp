/*
 * Checks that pool memory comes zeroed and aligned and lowers the free figure, and that a request
 * beyond what is left ends the program with status 203. Both tests start with virt::Reset, which
 * makes the whole capacity free again.
 */
#include "platform/memory_pool.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/virtual/virtual_backend.h"

namespace platform {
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
  // An upper bound only, since aligning the record may take padding as well.
  EXPECT_LE(PoolFreeBytes(), PoolCapacity - 2240 - sizeof(Record));
  EXPECT_EQ(record.wide, 0.0);
  EXPECT_NE(static_cast<void*>(&record), static_cast<void*>(bytes));
}

TEST(MemoryPool, RunningOutIsRunTimeError203AndResetEmptiesThePool) {
  virt::Reset();
  PoolAllocate(PoolCapacity - 10, 1);
  try {
    PoolAllocate(11, 1);
    FAIL() << "allocation beyond the pool succeeded";
  } catch (const virt::ProcessEnded& ended) {
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.status, 203);
  }
  // The refused 11 bytes took nothing, so a request for exactly 10 still fits.
  EXPECT_EQ(PoolFreeBytes(), 10u);
  PoolAllocate(10, 1);
  EXPECT_EQ(PoolFreeBytes(), 0u);
  virt::Reset();
  EXPECT_EQ(PoolFreeBytes(), PoolCapacity);
}

}  // namespace
}  // namespace platform
