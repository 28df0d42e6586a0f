/*
 * Checks the free disk figure against the file system's own, then against figures injected through
 * SetDiskFreeForTests, which stand in for the measured one until std::nullopt or virt::Reset
 * clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/virtual/virtual_backend.h"
#include "scratch_directory.h"

namespace velkarn::platform {
namespace {

constexpr std::int64_t Cap = 2147483647;

class DiskTest : public ScratchDirectoryTest {};

TEST_F(DiskTest, FreeSpaceIsTheCurrentFileSystemsFigureCapped) {
  // The minimum is taken in uintmax_t, the type of the available figure, so a disk larger than Cap
  // is cut before the narrowing to a signed type.
  const auto available = static_cast<std::int64_t>(std::min<std::uintmax_t>(
      std::filesystem::space(".").available, static_cast<std::uintmax_t>(Cap)));
  const std::int64_t reported = DiskFree();
  ASSERT_GE(reported, 0);
  ASSERT_LE(reported, Cap);
  // Other processes may write meanwhile: a few megabytes either way.
  EXPECT_NEAR(static_cast<double>(reported), static_cast<double>(available), 16.0 * 1024 * 1024);
}

TEST_F(DiskTest, AnInjectedFigureIsReportedCappedUntilCleared) {
  SetDiskFreeForTests(4794);
  EXPECT_EQ(DiskFree(), 4794);
  SetDiskFreeForTests(Cap + 1);
  EXPECT_EQ(DiskFree(), Cap);
  SetDiskFreeForTests(std::int64_t{5} << 40);
  EXPECT_EQ(DiskFree(), Cap);
  // The cap bounds from above only: -1 comes back unchanged, while 5 << 40 came back as Cap.
  SetDiskFreeForTests(-1);
  EXPECT_EQ(DiskFree(), -1);
  SetDiskFreeForTests(std::nullopt);
  EXPECT_GE(DiskFree(), 0);
}

TEST_F(DiskTest, AVirtualResetReturnsTheFileSideToItsStartButStaysInTheDirectory) {
  const std::string current = CurrentDirectory();
  SetDiskFreeForTests(12);
  SetRootDirectory(At("."));
  virt::Reset();
  EXPECT_EQ(RootDirectory(), "/");
  EXPECT_NE(DiskFree(), 12);
  EXPECT_EQ(CurrentDirectory(), current);
}

}  // namespace
}  // namespace velkarn::platform
