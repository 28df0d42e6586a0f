/*
 * Reports the free space of the current directory's file system, capped at LargestFigure, and
 * keeps the root directory's name. Both the injected figure and the root are process-wide state,
 * which ResetFileSide puts back together with the file-name encoding.
 */
#include <sys/statvfs.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

constexpr std::int64_t LargestFigure = 2147483647;

std::optional<std::int64_t> injected_free;
std::string root_directory = "/";

}  // namespace

std::int64_t DiskFree() {
  if (injected_free) return std::min(*injected_free, LargestFigure);
  struct statvfs info {};
  if (::statvfs(".", &info) != 0) return -1;
  const auto blocks = static_cast<unsigned long long>(info.f_bavail);
  const auto block_size = static_cast<unsigned long long>(info.f_frsize);
  // Dividing avoids an overflow in the product. With blocks of 4096 bytes the quotient is 524287,
  // so 524288 blocks already give the cap.
  if (block_size != 0 && blocks > static_cast<unsigned long long>(LargestFigure) / block_size) {
    return LargestFigure;
  }
  return static_cast<std::int64_t>(blocks * block_size);
}

void SetDiskFreeForTests(std::optional<std::int64_t> bytes) { injected_free = bytes; }

std::string RootDirectory() { return root_directory; }
void SetRootDirectory(std::string directory) { root_directory = std::move(directory); }

void ResetFileSide() {
  injected_free.reset();
  root_directory = "/";
  SetFileNameEncoding(std::nullopt);
}

}  // namespace velkarn::platform
