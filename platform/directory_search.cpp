/*
 * Finds directory entries by mask and attributes, DOS-style. FindFirst reads the whole listing,
 * keeps the matches in rec.pending and delivers the first through FindNext. Later FindNext calls
 * only step through that list, so files created or removed meanwhile do not alter it.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_system_access.h"
#include "platform/files.h"

namespace platform {
namespace {

using files_detail::JoinPath;

// Bits an entry must be asked for to be found at all.
constexpr std::uint8_t kSelectingBits = faHidden | faSysFile | faDirectory;

SearchRec::Entry DescribeEntry(const std::string& directory, const std::string& name) {
  std::string path = JoinPath(directory, name);
  struct stat info {};
  // stat follows a symbolic link; lstat still describes one whose target is gone, which then
  // counts as faSysFile. If both fail, the entry keeps attribute 0 and size 0.
  bool exists = ::stat(path.c_str(), &info) == 0 || ::lstat(path.c_str(), &info) == 0;
  SearchRec::Entry entry{name, 0, 0};
  if (!exists) return entry;
  if (S_ISDIR(info.st_mode)) {
    entry.attr |= faDirectory;
  } else if (S_ISREG(info.st_mode)) {
    entry.attr |= faArchive;
    entry.size = static_cast<std::int64_t>(info.st_size);
  } else {
    entry.attr |= faSysFile;
  }
  if (files_detail::MayNotWrite(path, info)) entry.attr |= faReadOnly;
  if (name.front() == '.' && name != "." && name != "..") entry.attr |= faHidden;
  return entry;
}

// Rejects an entry that has a selecting bit the mask lacks: a hidden directory needs both faHidden
// and faDirectory. Read-only and archive bits never exclude one.
bool Selected(std::uint8_t entry_attr, std::uint8_t mask) {
  return (entry_attr & kSelectingBits & ~mask) == 0;
}

// Directory and mask of a pattern.
std::pair<std::string, std::string> SplitPattern(std::string_view pattern) {
  std::size_t slash = pattern.rfind('/');
  std::string directory(pattern.substr(0, slash == std::string_view::npos ? 0 : slash + 1));
  std::string mask(pattern.substr(slash == std::string_view::npos ? 0 : slash + 1));
  // A backslash can be part of a Linux file name, so it separates only when no entry has that
  // literal name: "sub\*.txt" then becomes directory "sub\" and mask "*.txt".
  std::size_t backslash = mask.rfind('\\');
  if (backslash != std::string::npos) {
    std::string resolved_directory = directory.empty() ? std::string() : ResolvePath(directory);
    if (!files_detail::LookUpEntry(resolved_directory, mask)) {
      directory += mask.substr(0, backslash + 1);
      mask.erase(0, backslash + 1);
    }
  }
  return {directory, mask};
}

// Needs rec.next below pending.size(), which FindNext checks first.
void Deliver(SearchRec& rec) {
  const SearchRec::Entry& entry = rec.pending[rec.next++];
  rec.Name = entry.name;
  rec.Attr = entry.attr;
  rec.Size = entry.size;
}

}  // namespace

int FindFirst(std::string_view pattern, std::uint8_t attr, SearchRec& rec) {
  rec.pending.clear();
  rec.next = 0;
  auto [directory_part, mask] = SplitPattern(pattern);
  std::string directory = directory_part.empty() ? std::string(".") : ResolvePath(directory_part);
  if (!files_detail::IsDirectory(directory)) return doserr::PathNotFound;
  // Tested after the directory, so a bad path still gives PathNotFound.
  if (attr == faVolumeID) return doserr::NoMoreFiles;

  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return errno == EACCES ? doserr::AccessDenied : doserr::PathNotFound;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  // Added after sorting, since a name such as "!a" would otherwise sort ahead of them.
  names.insert(names.begin(), {".", ".."});

  for (const std::string& name : names) {
    if (!MatchesMask(name, mask)) continue;
    SearchRec::Entry entry = DescribeEntry(directory, name);
    if (Selected(entry.attr, attr)) rec.pending.push_back(std::move(entry));
  }
  return FindNext(rec);
}

int FindNext(SearchRec& rec) {
  if (rec.next >= rec.pending.size()) {
    // With the list empty and next at 0, further calls keep returning NoMoreFiles.
    rec.pending.clear();
    rec.next = 0;
    return doserr::NoMoreFiles;
  }
  Deliver(rec);
  return doserr::None;
}

}  // namespace platform
