// Helpers shared by the file side's sources: looking names up in a directory, joining paths
// and turning errno into the PC's error codes.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/error_code.h"

namespace velkarn::platform::files_detail {

// A descriptor the file side opened, closed when it goes; -1 holds nothing.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();

  int Get() const { return descriptor_; }
  bool Valid() const { return descriptor_ >= 0; }
  // Gives the descriptor up without closing it.
  int Release();

 private:
  int descriptor_;
};

// The directory a path names, held for lookups relative to it (O_PATH: the right to search the
// directories on the way is all it takes, as for the path itself). The path is followed one
// component at a time from the root or the current directory, so it may be of any length.
// Invalid, with errno set, where the path names no directory (an empty path names none).
Descriptor OpenDirectoryPath(const std::string& path);

// The entry of a directory (a descriptor, as OpenDirectoryPath gives) that name stands for:
// name itself where it exists as written, else the first entry in name order that equals it
// character for character without regard to case (platform/text/letter_case.h), read in the
// file-name encoding in use. Nothing where the directory is not valid or may not be listed.
std::optional<std::string> LookUpEntry(int directory, std::string_view name);

// The listing of a directory descriptor, for readdir and closedir; nullptr with errno set
// where it may not be read.
DIR* OpenListing(int directory);

// directory followed by name, with one "/" between them; an empty directory is the current one.
std::string JoinPath(const std::string& directory, std::string_view name);
// Everything before the last component ("." for a bare name, "/" for a name in the root).
std::string ParentOf(const std::string& path);

bool IsDirectory(const std::string& path);

// The rule for a file the user may not write (read-only): access() refuses writing, or the
// file has no write bit at all (which also holds for the superuser, whom access() lets write
// anything). `info` is the file's status.
bool MayNotWrite(const std::string& path, const struct stat& info);
// The same for the entry `name` of a directory descriptor.
bool MayNotWrite(int directory, const std::string& name, const struct stat& info);

// The PC's code for a failed open or directory change; where a missing entry is reported,
// tells a missing file (2) from a missing directory on the way (3).
ErrorCode OpenErrorCode(int error_number, const std::string& path);

}  // namespace velkarn::platform::files_detail
