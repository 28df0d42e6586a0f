// Helpers shared by the file side's sources: looking names up in a directory, joining paths
// and turning errno into the PC's error codes.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/error_code.h"

namespace platform::files_detail {

// The entry of directory that name stands for: name itself where it exists as written, else the
// first entry in name order that equals it character for character without regard to case
// (platform/letter_case.h), read in the file-name encoding in use.
std::optional<std::string> LookUpEntry(const std::string& directory, std::string_view name);

// directory followed by name, with one "/" between them; an empty directory is the current one.
std::string JoinPath(const std::string& directory, std::string_view name);
// Everything before the last component ("." for a bare name, "/" for a name in the root).
std::string ParentOf(const std::string& path);

bool IsDirectory(const std::string& path);

// The rule for a file the user may not write (read-only): access() refuses writing, or the
// file has no write bit at all (which also holds for the superuser, whom access() lets write
// anything). `info` is the file's status.
bool MayNotWrite(const std::string& path, const struct stat& info);

// The PC's code for a failed open or directory change; where a missing entry is reported,
// tells a missing file (2) from a missing directory on the way (3).
ErrorCode OpenErrorCode(int error_number, const std::string& path);

}  // namespace platform::files_detail
