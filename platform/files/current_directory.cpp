#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/file_system_access.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

ErrorCode CodeOfFailedChange() {
  return (errno == EACCES || errno == EPERM) ? ErrorCode::AccessDenied : ErrorCode::PathNotFound;
}

// A path too long for the system to take whole is entered one component at a time, holding
// each directory by a descriptor, so a failure half way leaves the current directory as it was.
ErrorCode EnterComponentByComponent(const std::string& path) {
  const files_detail::Descriptor directory = files_detail::OpenDirectoryPath(path);
  if (!directory.Valid()) return CodeOfFailedChange();
  return ::fchdir(directory.Get()) == 0 ? ErrorCode::None : CodeOfFailedChange();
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
  return EnterDirectoryAsWritten(ResolvePath(path));
}

ErrorCode EnterDirectoryAsWritten(std::string_view path) {
  if (path.empty()) return ErrorCode::PathNotFound;
  const std::string written(path);
  if (::chdir(written.c_str()) == 0) return ErrorCode::None;
  if (errno == ENAMETOOLONG) return EnterComponentByComponent(written);
  return CodeOfFailedChange();
}

}  // namespace velkarn::platform
