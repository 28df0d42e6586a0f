#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system_access.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

using files_detail::ParentOf;

constexpr int LinksFollowedAtMost = 40;

std::string BaseNameOf(const std::string& path) {
  std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  std::size_t slash = path.rfind('/', end);
  return path.substr(slash == std::string::npos ? 0 : slash + 1,
                     end - (slash == std::string::npos ? 0 : slash + 1) + 1);
}

// Whether a symbolic link (its status `link`) in `directory` may be followed: the kernel's
// rule for shared directories, whatever the kernel is set to.
bool MayFollow(const struct stat& link, const std::string& directory) {
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) return false;
  const bool shared = (info.st_mode & S_ISVTX) != 0 && (info.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

// The file that a write to path lands in: symbolic links followed, also one that points to
// a file not yet there. 5 with LinkNotFollowed in `refusal` when a link of the chain may not be
// followed.
ErrorCode FileBehind(std::string path, std::string& file, ReplacementRefusal& refusal) {
  for (int hops = 0; hops < LinksFollowedAtMost; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    if (!MayFollow(info, ParentOf(path))) {
      refusal = ReplacementRefusal::LinkNotFollowed;
      return ErrorCode::AccessDenied;
    }
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) break;
    std::string destination(link.data(), static_cast<std::size_t>(length));
    path = destination.front() == '/' ? destination
                                      : files_detail::JoinPath(ParentOf(path), destination);
  }
  file = std::move(path);
  return ErrorCode::None;
}

// 0 when the file may be replaced: it is not there, or it is a regular file the user may
// write; then `existing` holds its status, or nothing for a file not yet there.
ErrorCode CheckReplaceable(const std::string& file, std::optional<struct stat>& existing) {
  existing.reset();
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    return errno == ENOENT ? ErrorCode::None : files_detail::OpenErrorCode(errno, file);
  }
  if (!S_ISREG(info.st_mode) || files_detail::MayNotWrite(file, info)) {
    return ErrorCode::AccessDenied;
  }
  existing = info;
  return ErrorCode::None;
}

// Gives the temporary the owner and group of the file it replaces, as far as the user may.
// EPERM is what a user gets for an owner or group that is not theirs to give; EINVAL, for one
// that has no number in the user namespace the program runs in.
ErrorCode KeepOwnerAndGroup(int descriptor, const struct stat& replaced,
                            const std::string& temporary) {
  const auto may_not = [](int error_number) {
    return error_number == EPERM || error_number == EINVAL;
  };
  if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) == 0) return ErrorCode::None;
  if (!may_not(errno)) return files_detail::OpenErrorCode(errno, temporary);
  if (::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) == 0 || may_not(errno)) {
    return ErrorCode::None;
  }
  return files_detail::OpenErrorCode(errno, temporary);
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ErrorCode BeginReplacement(FileReplacement& replacement, std::string_view target,
                           std::size_t record_size) {
  AbandonReplacement(replacement);
  replacement = FileReplacement{};
  replacement.file.name = std::string(target);
  if (record_size == 0) return ErrorCode::AccessDenied;
  if (const ErrorCode code =
          FileBehind(ResolvePath(target), replacement.replaced, replacement.refusal);
      code != ErrorCode::None) {
    return code;
  }
  std::optional<struct stat> existing;
  if (const ErrorCode code = CheckReplaceable(replacement.replaced, existing);
      code != ErrorCode::None) {
    return code;
  }
  std::string name = files_detail::JoinPath(ParentOf(replacement.replaced),
                                            "." + BaseNameOf(replacement.replaced) + ".XXXXXX");
  // Created as mkstemp does: a fresh random name, O_EXCL (so never through a symbolic link
  // planted under that name), mode 0600.
  const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) {
    const int error_number = errno;
    if (error_number == EACCES || error_number == EPERM || error_number == EROFS) {
      replacement.refusal = ReplacementRefusal::DirectoryNotWritable;
    }
    return files_detail::OpenErrorCode(error_number, name);
  }
  replacement.temporary = std::move(name);
  replacement.file.descriptor = descriptor;
  replacement.file.record_size = record_size;
  replacement.file.writable = true;
  return ErrorCode::None;
}

ErrorCode FlushReplacement(FileReplacement& replacement) {
  RecordFile& file = replacement.file;
  if (file.descriptor < 0) return ErrorCode::FileNotOpen;
  std::optional<struct stat> existing;
  if (const ErrorCode code = CheckReplaceable(replacement.replaced, existing);
      code != ErrorCode::None) {
    return code;
  }
  // The owner first: a change of owner may clear the set-user-ID and set-group-ID bits.
  if (existing) {
    if (const ErrorCode code = KeepOwnerAndGroup(file.descriptor, *existing, replacement.temporary);
        code != ErrorCode::None) {
      return code;
    }
  }
  const mode_t mode = existing ? existing->st_mode & 07777 : NewFileMode();
  if (::fchmod(file.descriptor, mode) != 0) {
    return files_detail::OpenErrorCode(errno, replacement.temporary);
  }
  if (::fsync(file.descriptor) != 0) return ErrorCode::DiskWriteError;
  return CloseRecordFile(file);
}

ErrorCode CommitReplacement(FileReplacement& replacement) {
  if (replacement.temporary.empty()) return ErrorCode::FileNotOpen;
  if (replacement.file.descriptor >= 0) {
    if (const ErrorCode code = FlushReplacement(replacement); code != ErrorCode::None) return code;
  }
  std::optional<struct stat> existing;
  if (const ErrorCode code = CheckReplaceable(replacement.replaced, existing);
      code != ErrorCode::None) {
    return code;
  }
  if (::rename(replacement.temporary.c_str(), replacement.replaced.c_str()) == 0) {
    replacement.temporary.clear();
    return ErrorCode::None;
  }
  const int error_number = errno;
  if (error_number == ENOENT) {
    return files_detail::OpenErrorCode(error_number, replacement.temporary);
  }
  if (error_number == ENOTDIR) return ErrorCode::PathNotFound;
  if (error_number == EIO || error_number == ENOSPC) return ErrorCode::DiskWriteError;
  return ErrorCode::AccessDenied;
}

void AbandonReplacement(FileReplacement& replacement) {
  if (replacement.file.descriptor >= 0) CloseRecordFile(replacement.file);
  if (!replacement.temporary.empty()) ::unlink(replacement.temporary.c_str());
  replacement.temporary.clear();
}

}  // namespace velkarn::platform
