/*
 * Looks names up in directories held open by descriptor, cuts and joins path text, and maps errno
 * to error codes. Descriptor owns each directory that OpenDirectoryPath walks through, and
 * LookUpEntry searches such a directory, falling back on a scan through OpenListing when the exact
 * name is not found. Failures travel in errno, so cleanup on the way must leave it untouched.
 */
#include "platform/files/file_system_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_name_encoding.h"
#include "platform/files/files.h"
#include "platform/text/letter_case.h"

namespace velkarn::platform::files_detail {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b, FileNameEncoding encoding) {
  // Two indexes, since the same letter in the other case may take a different number of bytes.
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (SmallLetterOf(NextNameCharacter(a, i, encoding)) !=
        SmallLetterOf(NextNameCharacter(b, j, encoding))) {
      return false;
    }
  }
  // Both names must end together, or "ab" would equal "abc".
  return i == a.size() && j == b.size();
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    Descriptor dropped(descriptor_);  // the one held so far closes as it goes
    descriptor_ = other.Release();
  }
  return *this;
}

Descriptor::~Descriptor() {
  if (descriptor_ < 0) return;
  // A successful or failed close must not replace the errno of the call that the caller is about
  // to report.
  const int saved_errno = errno;
  ::close(descriptor_);
  errno = saved_errno;
}

int Descriptor::Release() {
  const int released = descriptor_;
  descriptor_ = -1;
  return released;
}

Descriptor OpenDirectoryPath(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return Descriptor();
  }
  constexpr int Flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  Descriptor directory(::open(path.front() == '/' ? "/" : ".", Flags));
  std::size_t start = 0;
  while (directory.Valid() && start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      const std::string component = path.substr(start, end - start);
      // openat runs before the assignment closes the parent, so the parent is still open while it
      // is searched. On failure the loop ends with openat's errno intact.
      directory = Descriptor(::openat(directory.Get(), component.c_str(), Flags));
    }
    start = end + 1;
  }
  return directory;
}

DIR* OpenListing(int directory) {
  // An O_PATH descriptor cannot be read, so the directory is opened again through ".". The listing
  // owns this second descriptor, and closedir leaves the caller's open.
  const int readable = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return nullptr;
  DIR* listing = ::fdopendir(readable);
  if (listing == nullptr) Descriptor closed(readable);  // errno kept for the caller
  return listing;
}

std::optional<std::string> LookUpEntry(int directory, std::string_view name) {
  if (directory < 0) return std::nullopt;
  const std::string written(name);
  struct stat info {};
  if (::fstatat(directory, written.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return written;
  DIR* listing = OpenListing(directory);
  if (listing == nullptr) return std::nullopt;
  const FileNameEncoding encoding = FileNameEncodingInUse();
  std::optional<std::string> first;
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view candidate = entry->d_name;
    // readdir gives no useful order, so the whole listing is scanned for the least match in byte
    // order: for "readme", "README" wins over "Readme".
    if (EqualsIgnoringCase(candidate, name, encoding) && (!first || candidate < *first)) {
      first = std::string(candidate);
    }
  }
  ::closedir(listing);
  return first;
}

std::string JoinPath(const std::string& directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  std::string joined = directory;
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string ParentOf(const std::string& path) {
  // Trailing and doubled slashes are skipped: in "/a/b//" the last component ends at index 3, its
  // slash is at 2, and the parent ends at 1, giving "/a".
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  std::size_t slash = path.rfind('/', end);
  if (slash == std::string::npos) return ".";
  std::size_t parent_end = path.find_last_not_of('/', slash);
  if (parent_end == std::string::npos) return "/";
  return path.substr(0, parent_end + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MayNotWrite(const std::string& path, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool MayNotWrite(int directory, const std::string& name, const struct stat& info) {
  return (info.st_mode & 0222) == 0 || ::faccessat(directory, name.c_str(), W_OK, 0) != 0;
}

ErrorCode OpenErrorCode(int error_number, const std::string& path) {
  switch (error_number) {
    case ENOENT:
      // ENOENT does not say which component was missing, so the parent is checked: if it is a
      // directory, only the last name is absent.
      return IsDirectory(ParentOf(path)) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ErrorCode::PathNotFound;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return ErrorCode::DiskWriteError;
    case EIO:
      return ErrorCode::DiskReadError;
    default:
      return ErrorCode::AccessDenied;
  }
}

}  // namespace velkarn::platform::files_detail
