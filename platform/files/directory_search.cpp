#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/file_system_access.h"
#include "platform/files/files.h"

namespace velkarn::platform {
namespace {

using files_detail::Descriptor;

// Bits an entry must be asked for to be found at all.
constexpr std::uint8_t SelectingBits = faHidden | faSysFile | faDirectory;
// Bits that only an entry's kind can tell; hidden is told by the name alone.
constexpr std::uint8_t KindBits = faSysFile | faDirectory;

std::uint64_t entries_described = 0;

bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }
bool IsHiddenName(std::string_view name) { return name.front() == '.' && !IsDotEntry(name); }

SearchRec::Entry DescribeEntry(int directory, const std::string& name) {
  ++entries_described;
  struct stat info {};
  bool exists = ::fstatat(directory, name.c_str(), &info, 0) == 0 ||
                ::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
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
  if (files_detail::MayNotWrite(directory, name, info)) entry.attr |= faReadOnly;
  if (IsHiddenName(name)) entry.attr |= faHidden;
  return entry;
}

bool Selected(std::uint8_t entry_attr, std::uint8_t mask) {
  return (entry_attr & SelectingBits & ~mask) == 0;
}

bool HasWildcards(std::string_view mask) { return mask.find_first_of("*?") != mask.npos; }

// Directory and mask of a pattern.
std::pair<std::string, std::string> SplitPattern(std::string_view pattern) {
  std::size_t slash = pattern.rfind('/');
  std::string directory(pattern.substr(0, slash == std::string_view::npos ? 0 : slash + 1));
  std::string mask(pattern.substr(slash == std::string_view::npos ? 0 : slash + 1));
  std::size_t backslash = mask.rfind('\\');
  if (backslash != std::string::npos) {
    const Descriptor held =
        files_detail::OpenDirectoryPath(directory.empty() ? "." : ResolvePath(directory));
    if (!files_detail::LookUpEntry(held.Get(), mask)) {
      directory += mask.substr(0, backslash + 1);
      mask.erase(0, backslash + 1);
    }
  }
  return {directory, mask};
}

// The names of a listing that the mask matches and the attribute mask may select, in name
// order. Where the names alone decide the selection, only the first `most` are kept while
// reading; otherwise every candidate is kept, for its kind to be looked up in turn.
class Candidates {
 public:
  Candidates(std::uint8_t attr, std::size_t most)
      : bounded_((attr & KindBits) == KindBits), most_(most), attr_(attr) {}

  void Offer(std::string_view name) {
    if (IsHiddenName(name) && (attr_ & faHidden) == 0) return;
    if (!bounded_) {
      kept_.emplace_back(name);
    } else if (kept_.size() < most_) {
      kept_.emplace_back(name);
      std::push_heap(kept_.begin(), kept_.end());
    } else if (most_ > 0 && name < std::string_view(kept_.front())) {
      std::pop_heap(kept_.begin(), kept_.end());  // the largest kept name goes last
      kept_.back() = name;
      std::push_heap(kept_.begin(), kept_.end());
    }
  }

  std::vector<std::string> InNameOrder() && {
    if (bounded_) {
      std::sort_heap(kept_.begin(), kept_.end());
    } else {
      std::sort(kept_.begin(), kept_.end());
    }
    return std::move(kept_);
  }

 private:
  bool bounded_;
  std::size_t most_;
  std::uint8_t attr_;
  std::vector<std::string> kept_;  // a heap with the largest name first while bounded
};

// Looks the names up in order and keeps the selected ones, at most `most`.
void Describe(int directory, const std::vector<std::string>& names, std::uint8_t attr,
              std::size_t most, SearchRec& rec) {
  for (const std::string& name : names) {
    if (rec.pending.size() >= most) return;
    SearchRec::Entry entry = DescribeEntry(directory, name);
    if (Selected(entry.attr, attr)) rec.pending.push_back(std::move(entry));
  }
}

// A directory that may be entered but not listed still answers for a name without wildcards,
// looked up as written.
ErrorCode FindUnlisted(int directory, const std::string& mask, std::uint8_t attr, std::size_t most,
                       SearchRec& rec) {
  if (mask.empty() || HasWildcards(mask)) return ErrorCode::AccessDenied;
  struct stat info {};
  if (::fstatat(directory, mask.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? ErrorCode::NoMoreFiles : ErrorCode::AccessDenied;
  }
  Describe(directory, {mask}, attr, most, rec);
  return FindNext(rec);
}

void Deliver(SearchRec& rec) {
  const SearchRec::Entry& entry = rec.pending[rec.next++];
  rec.Name = entry.name;
  rec.Attr = entry.attr;
  rec.Size = entry.size;
}

}  // namespace

ErrorCode FindFirst(std::string_view pattern, std::uint8_t attr, SearchRec& rec, std::size_t most) {
  rec.pending.clear();
  rec.next = 0;
  auto [directory_part, mask] = SplitPattern(pattern);
  // Held open, the directory is listed and its entries looked up relative to it, whatever the
  // length of its path.
  const Descriptor directory = files_detail::OpenDirectoryPath(
      directory_part.empty() ? std::string(".") : ResolvePath(directory_part));
  if (!directory.Valid()) return ErrorCode::PathNotFound;
  if (attr == faVolumeID) return ErrorCode::NoMoreFiles;

  DIR* listing = files_detail::OpenListing(directory.Get());
  if (listing == nullptr) {
    if (errno != EACCES) return ErrorCode::PathNotFound;
    return FindUnlisted(directory.Get(), mask, attr, most, rec);
  }
  std::vector<std::string> names;  // "." and ".." first, as a PC lists a subdirectory
  for (const char* dot : {".", ".."}) {
    if (MatchesMask(dot, mask)) names.emplace_back(dot);
  }
  Candidates others(attr, most > names.size() ? most - names.size() : 0);
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view name = entry->d_name;
    if (!IsDotEntry(name) && MatchesMask(name, mask)) others.Offer(name);
  }
  ::closedir(listing);
  std::vector<std::string> rest = std::move(others).InNameOrder();
  names.insert(names.end(), std::make_move_iterator(rest.begin()),
               std::make_move_iterator(rest.end()));
  Describe(directory.Get(), names, attr, most, rec);
  return FindNext(rec);
}

ErrorCode FindNext(SearchRec& rec) {
  if (rec.next >= rec.pending.size()) {
    rec.pending.clear();
    rec.next = 0;
    return ErrorCode::NoMoreFiles;
  }
  Deliver(rec);
  return ErrorCode::None;
}

std::uint64_t EntriesDescribed() { return entries_described; }

}  // namespace velkarn::platform
