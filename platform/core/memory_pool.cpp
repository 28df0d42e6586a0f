/*
 * Hands out memory by moving one offset up through a static array; after ResetPool the same bytes
 * are handed out again.
 */
#include "platform/core/memory_pool.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/base/runtime_error.h"

namespace velkarn::platform {
namespace {

alignas(std::max_align_t) std::byte pool[PoolCapacity];
std::size_t used = 0;

}  // namespace

void* PoolAllocate(std::size_t bytes, std::size_t alignment) {
  // Rounds up: used 13 with alignment 8 gives 20 / 8 * 8 = 16.
  std::size_t start = (used + alignment - 1) / alignment * alignment;
  if (start > PoolCapacity || bytes > PoolCapacity - start) {
    RunTimeError(ErrorCode::HeapOverflow, "out of dynamic memory");
  }
  used = start + bytes;
  std::memset(pool + start, 0, bytes);
  return pool + start;
}

std::size_t PoolFreeBytes() { return PoolCapacity - used; }

void ResetPool() { used = 0; }

}  // namespace velkarn::platform
