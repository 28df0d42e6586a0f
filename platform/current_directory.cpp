#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

ErrorCode CodeOfFailedChange() {
  return (errno == EACCES || errno == EPERM) ? ErrorCode::AccessDenied : ErrorCode::PathNotFound;
}

// A path too long for the system to take whole is entered one component at a time, holding
// each directory by a descriptor, so a failure half way leaves the current directory as it was.
ErrorCode EnterComponentByComponent(const std::string& path) {
  int directory = ::open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return CodeOfFailedChange();
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      const std::string component = path.substr(start, end - start);
      const int next = ::openat(directory, component.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      const int saved_errno = errno;
      ::close(directory);
      if (next < 0) {
        errno = saved_errno;
        return CodeOfFailedChange();
      }
      directory = next;
    }
    start = end + 1;
  }
  const int entered = ::fchdir(directory);
  const int saved_errno = errno;
  ::close(directory);
  errno = saved_errno;
  return entered == 0 ? ErrorCode::None : CodeOfFailedChange();
}

}  // namespace

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

ErrorCode ChangeDirectory(std::string_view path) {
  if (path.empty()) return ErrorCode::PathNotFound;
  const std::string resolved = ResolvePath(path);
  if (::chdir(resolved.c_str()) == 0) return ErrorCode::None;
  if (errno == ENAMETOOLONG && !resolved.empty()) return EnterComponentByComponent(resolved);
  return CodeOfFailedChange();
}

}  // namespace platform
