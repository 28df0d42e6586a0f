/// \file
/// The program's dynamic memory: a fixed-capacity pool that records and screen buffers are taken
/// from and never given back, so the free-bytes figure is an honest count.
/// \ingroup core
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace velkarn::platform {
/// \addtogroup core
/// @{

/// Bytes of the dynamic-memory pool.
inline constexpr std::size_t PoolCapacity = 640 * 1024;

/// Zero-filled bytes from the pool; running out is run-time error 203.
void* PoolAllocate(std::size_t bytes, std::size_t alignment = alignof(std::max_align_t));
/// Bytes not yet taken from the pool.
std::size_t PoolFreeBytes();
/// Empties the pool (for tests that start a program anew).
void ResetPool();

/// A default-constructed record placed in the pool; it lives until the process ends. Its
/// destructor never runs, so a type that needs one (a std::string, std::vector or SavedCells
/// among its fields: the records made by value, such as Menu, Form and ItemList) is refused.
template <class T>
T& NewRecord() {
  static_assert(std::is_trivially_destructible_v<T>,
                "NewRecord never destroys its record: make a type with a destructor by value");
  return *::new (PoolAllocate(sizeof(T), alignof(T))) T();
}

/// @}

}  // namespace velkarn::platform
