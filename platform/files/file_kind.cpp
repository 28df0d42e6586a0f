/*
 * Tells whether a resolved path leads to a regular file or a directory; for regular files stat
 * follows symbolic links, and its failure counts as no.
 */
#include <sys/stat.h>

#include <string>

#include "platform/files/file_system_access.h"
#include "platform/files/files.h"

namespace velkarn::platform {

bool IsRegularFile(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  struct stat info {};
  return ::stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectoryPath(std::string_view path) { return files_detail::IsDirectory(ResolvePath(path)); }

}  // namespace velkarn::platform
