// The directory side of the file dialogs: where a dialog stands, and what it lists there.
// Names and paths are spelt as the file system spells them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "velkarn/platform/base/error_code.h"

namespace velkarn::toolkit {

// The directory a dialog starts in, as a whole path: `directory` made absolute against the
// current directory (empty for the current directory itself), its "." and empty components
// dropped and each ".." taking away the component before it (none above "/"), then resolved as
// the file system finds it (platform::ResolvePath: without regard to case where the spelling
// differs).
std::string StartingDirectory(std::string_view directory);

// The directory above a whole path as StartingDirectory gives it; "/" for "/" itself.
std::string ParentDirectory(const std::string& directory);

// `name` in `directory`: the two with one "/" between them.
std::string PathInDirectory(const std::string& directory, std::string_view name);

// The name of a path's last component: what follows its last "/" (the whole path without one).
std::string_view LastComponent(std::string_view path);

struct ListedEntry {
  std::string Name;          // the bare name
  bool IsDirectory = false;  // a directory (or a link to one)
  friend bool operator==(const ListedEntry&, const ListedEntry&) = default;
};

struct DirectoryListing {
  // None, or why the directory could not be listed: PathNotFound (no such directory),
  // AccessDenied (it may not be read).
  platform::ErrorCode Status = platform::ErrorCode::None;
  std::vector<ListedEntry> Entries;
};

// What a dialog lists in `directory` (a whole path): ".." first (not in "/"), then every
// subdirectory, then the regular files that `file_mask` matches (platform::MatchesMask; an
// empty mask matches every name), each group in name order as the directory search gives it.
// "." is never listed, nor entries that are neither files nor directories (devices, FIFOs,
// links that lead nowhere); names starting with "." only with `hidden` set.
DirectoryListing ListDirectory(const std::string& directory, std::string_view file_mask,
                               bool hidden);

// The reason a listing failed, as the error box says it: "no such directory", "access denied".
std::string_view ListingFailure(platform::ErrorCode status);

}  // namespace velkarn::toolkit
