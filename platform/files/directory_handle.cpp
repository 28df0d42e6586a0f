#include "platform/files/directory_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files.h"

namespace velkarn::platform {

ErrorCode HoldCurrentDirectory(DirectoryHandle& handle) {
  ReleaseDirectory(handle);
  // O_PATH: a directory the user may enter but not read can still be held.
  handle.descriptor = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  return handle.descriptor >= 0 ? ErrorCode::None : ErrorCode::PathNotFound;
}

ErrorCode EnterHeldDirectory(const DirectoryHandle& handle) {
  if (handle.descriptor < 0) return ErrorCode::PathNotFound;
  if (::fchdir(handle.descriptor) != 0) {
    return (errno == EACCES || errno == EPERM) ? ErrorCode::AccessDenied : ErrorCode::PathNotFound;
  }
  // A deleted directory can still be entered through its descriptor; it has no links left.
  struct stat status {};
  if (::fstat(handle.descriptor, &status) != 0 || status.st_nlink == 0) {
    return ErrorCode::PathNotFound;
  }
  return ErrorCode::None;
}

void ReleaseDirectory(DirectoryHandle& handle) {
  if (handle.descriptor < 0) return;
  ::close(handle.descriptor);
  handle.descriptor = -1;
}

}  // namespace velkarn::platform
