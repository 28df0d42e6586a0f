/*
 * Reads and writes fixed-size records in regular files, keeping the place in RecordFile rather
 * than in the kernel's file offset. Both opening calls go through OpenDescriptor, which fills the
 * handle only once the file has passed its checks. The other calls test the descriptor first, then
 * turn the position into a byte offset with OffsetOf, and a transfer advances the position only
 * when the whole record is through.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/files/file_system_access.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

// Byte offset of record n, or -1 where it does not fit the file offsets.
off_t OffsetOf(const RecordFile& file, std::int64_t n) {
  const auto size = static_cast<std::int64_t>(file.record_size);
  // Dividing the limit avoids overflow in n * size: with 100-byte records and a 64-bit off_t, n
  // may reach 92233720368547758. The size must not be 0, which holds for a file opened here, so
  // callers check the descriptor first.
  if (n < 0 || n > std::numeric_limits<off_t>::max() / size) return -1;
  return static_cast<off_t>(n * size);
}

// A regular file, made blocking again for the reads and writes that follow.
bool IsRegularFileOpen(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // Only O_NONBLOCK is cleared; the other status flags are written back as they were read.
  const int flags = ::fcntl(descriptor, F_GETFL);
  return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

ErrorCode OpenDescriptor(RecordFile& file, std::string_view path, std::size_t record_size,
                         int flags, bool writable) {
  // Must come before the reset below, which would lose the old descriptor and leave it open.
  if (file.descriptor >= 0) CloseRecordFile(file);
  file = RecordFile{};
  // Set before anything can fail, so a message about a refused open can still name the file.
  file.name = std::string(path);
  if (record_size == 0) return ErrorCode::AccessDenied;
  std::string resolved = ResolvePath(path);
  // Opening never waits (a FIFO or a device might), and what was opened is judged by the
  // descriptor itself, so nothing can be swapped in between the look and the open.
  int descriptor = ::open(resolved.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) return files_detail::OpenErrorCode(errno, resolved);
  if (!IsRegularFileOpen(descriptor)) {
    ::close(descriptor);
    return ErrorCode::AccessDenied;
  }
  // Reached only on success; after a refusal the descriptor stays -1 and later calls report
  // FileNotOpen.
  file.descriptor = descriptor;
  file.record_size = record_size;
  file.writable = writable;
  return ErrorCode::None;
}

}  // namespace

ErrorCode CreateRecordFile(RecordFile& file, std::string_view path, std::size_t record_size) {
  return OpenDescriptor(file, path, record_size, O_RDWR | O_CREAT | O_TRUNC, true);
}

ErrorCode OpenRecordFile(RecordFile& file, std::string_view path, std::size_t record_size,
                         RecordAccess access) {
  const bool writable = access == RecordAccess::ReadWrite;
  return OpenDescriptor(file, path, record_size, writable ? O_RDWR : O_RDONLY, writable);
}

ErrorCode RecordCount(const RecordFile& file, std::int64_t& count) {
  if (file.descriptor < 0) return ErrorCode::FileNotOpen;
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0) return ErrorCode::DiskReadError;
  // A partial record at the end is not counted: 250 bytes with 100-byte records give 2.
  count = static_cast<std::int64_t>(info.st_size) / static_cast<std::int64_t>(file.record_size);
  return ErrorCode::None;
}

ErrorCode SeekRecord(RecordFile& file, std::int64_t n) {
  if (file.descriptor < 0) return ErrorCode::FileNotOpen;
  // Only the offset's range is checked, not the file's size, so a position past the end is
  // accepted here and a read there fails.
  if (OffsetOf(file, n) < 0) return ErrorCode::DiskReadError;
  file.position = n;
  return ErrorCode::None;
}

ErrorCode ReadRecord(RecordFile& file, std::span<std::byte> record) {
  if (file.descriptor < 0) return ErrorCode::FileNotOpen;
  const off_t offset = OffsetOf(file, file.position);
  if (record.size() < file.record_size || offset < 0) return ErrorCode::DiskReadError;
  std::size_t done = 0;
  while (done < file.record_size) {
    // pread may return fewer bytes than asked, so each turn continues after those already
    // received.
    ssize_t got = ::pread(file.descriptor, record.data() + done, file.record_size - done,
                          offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // 0 means the end of the file; the buffer may then hold part of a record, and the position
    // still names the same one.
    if (got <= 0) return ErrorCode::DiskReadError;
    done += static_cast<std::size_t>(got);
  }
  ++file.position;
  return ErrorCode::None;
}

ErrorCode WriteRecord(RecordFile& file, std::span<const std::byte> record) {
  if (file.descriptor < 0) return ErrorCode::FileNotOpen;
  if (!file.writable) return ErrorCode::AccessDenied;
  const off_t offset = OffsetOf(file, file.position);
  if (record.size() < file.record_size || offset < 0) return ErrorCode::DiskWriteError;
  std::size_t done = 0;
  while (done < file.record_size) {
    ssize_t put = ::pwrite(file.descriptor, record.data() + done, file.record_size - done,
                           offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    // Bytes from earlier turns stay in the file, while the position does not move.
    if (put <= 0) return ErrorCode::DiskWriteError;
    done += static_cast<std::size_t>(put);
  }
  ++file.position;
  return ErrorCode::None;
}

ErrorCode CloseRecordFile(RecordFile& file) {
  if (file.descriptor < 0) return ErrorCode::FileNotOpen;
  const int result = ::close(file.descriptor);
  // Saved at once, before another call can change it. EINTR is not counted as a failure and the
  // close is not repeated, since on Linux the descriptor is already released and its number may be
  // in use again.
  const int error_number = errno;
  file.descriptor = -1;
  file.writable = false;
  return (result != 0 && error_number != EINTR) ? ErrorCode::DiskWriteError : ErrorCode::None;
}

}  // namespace velkarn::platform
