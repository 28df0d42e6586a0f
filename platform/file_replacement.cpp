/*
 * Replaces a file by renaming a finished temporary over it. TemporaryPathFor names a dot file
 * beside the real destination; ReplaceFile later gives that file the destination's mode and
 * renames it into place. Both follow symbolic links first, so a link stays a link and the file
 * behind it is replaced.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_system_access.h"
#include "platform/files.h"

namespace platform {
namespace {

using files_detail::ParentOf;

constexpr int kLinksFollowedAtMost = 40;

// Trailing slashes are ignored: "/tmp/a/" has its last other character at 5 and the slash before
// it at 4, which gives "a".
std::string BaseNameOf(const std::string& path) {
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  std::size_t slash = path.rfind('/', end);
  return path.substr(slash == std::string::npos ? 0 : slash + 1,
                     end - (slash == std::string::npos ? 0 : slash + 1) + 1);
}

// The file that a write to path lands in: symbolic links followed, also one that points to
// a file not yet there.
std::string FileBehind(std::string path) {
  for (int hops = 0; hops < kLinksFollowedAtMost; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    // The extra byte exposes a link that grew after lstat: a completely filled buffer may hold a
    // cut destination, so it is not used.
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return path;
    std::string destination(link.data(), static_cast<std::size_t>(length));
    path = destination.front() == '/' ? destination
                                      : files_detail::JoinPath(ParentOf(path), destination);
  }
  return path;
}

}  // namespace

// For a file /d/a.txt and process 123 this gives /d/.a.txt.123.tmp. The same process gets the same
// name again for the same file.
std::string TemporaryPathFor(std::string_view target) {
  std::string file = FileBehind(ResolvePath(target));
  std::string name = ".";
  name += BaseNameOf(file);
  name += '.';
  name += std::to_string(::getpid());
  name += ".tmp";
  return files_detail::JoinPath(ParentOf(file), name);
}

int ReplaceFile(const std::string& temporary, const std::string& target) {
  std::string file = FileBehind(ResolvePath(target));
  struct stat existing {};
  // The mode is set before the rename, so the new content never appears under the target's name
  // with other permissions. Without an existing file the temporary keeps its own mode.
  if (::stat(file.c_str(), &existing) == 0 &&
      ::chmod(temporary.c_str(), existing.st_mode & 07777) != 0) {
    return files_detail::OpenErrorCode(errno, temporary);
  }
  if (::rename(temporary.c_str(), file.c_str()) == 0) return doserr::None;
  const int error_number = errno;
  if (error_number == ENOENT) return files_detail::OpenErrorCode(error_number, temporary);
  if (error_number == ENOTDIR) return doserr::PathNotFound;
  if (error_number == EIO || error_number == ENOSPC) return doserr::DiskWriteError;
  return doserr::AccessDenied;
}

}  // namespace platform
