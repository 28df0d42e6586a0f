#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

int ChangeDirectory(std::string_view path) {
  if (path.empty()) return doserr::PathNotFound;
  if (::chdir(ResolvePath(path).c_str()) == 0) return doserr::None;
  return (errno == EACCES || errno == EPERM) ? doserr::AccessDenied : doserr::PathNotFound;
}

}  // namespace platform
