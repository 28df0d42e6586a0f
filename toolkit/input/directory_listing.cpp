/*
 * Makes the directory a dialog is given into a whole path, moves up and down from it by editing
 * the text, and lists what lies there. StartingDirectory comes first: ParentDirectory counts on a
 * path with a leading "/" and no trailing one, save for "/" itself. ListDirectory builds its
 * search pattern with PathInDirectory, and ListingFailure puts the status it returns into words.
 */
#include "toolkit/input/directory_listing.h"

#include <string>
#include <vector>

#include "platform/files/files.h"

namespace velkarn::toolkit {

namespace {

// Every component of `path` in turn, empty ones left out.
template <class Visit>
void ForEachComponent(std::string_view path, Visit visit) {
  // For "a//b" the pieces are [0,1), [2,2) and [3,4); the middle one is empty and not visited. A
  // last component without a "/" after it ends at path.size(), which puts `start` past the end and
  // stops the loop.
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) visit(path.substr(start, end - start));
    start = end + 1;
  }
}

void DropLastComponent(std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "/a/b" becomes "/a"; "/a" has its only "/" at 0, so one character is kept and "/" remains.
  // `path` must not be empty, since erase(1) would throw.
  path.erase(slash == 0 || slash == std::string::npos ? 1 : slash);
}

}  // namespace

std::string StartingDirectory(std::string_view directory) {
  std::string whole = directory.empty() || directory.front() != '/'
                          ? PathInDirectory(platform::CurrentDirectory(), directory)
                          : std::string(directory);
  std::string normal = "/";
  ForEachComponent(whole, [&normal](std::string_view component) {
    if (component == ".") return;
    if (component == "..") {
      // ".." is worked out on the text before ResolvePath sees the path, so "/a/link/.." is "/a"
      // wherever the link leads.
      DropLastComponent(normal);
    } else {
      normal = PathInDirectory(normal, component);
    }
  });
  return platform::ResolvePath(normal);
}

std::string ParentDirectory(const std::string& directory) {
  std::string parent = directory;
  DropLastComponent(parent);
  return parent;
}

std::string PathInDirectory(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

DirectoryListing ListDirectory(const std::string& directory, std::string_view file_mask,
                               bool hidden) {
  DirectoryListing listing;
  const std::uint8_t attr =
      platform::faDirectory | platform::faArchive | (hidden ? platform::faHidden : 0);
  platform::SearchRec found;
  // The search takes every name, because `file_mask` must not hide directories; it is applied to
  // the files alone below.
  platform::ErrorCode status = platform::FindFirst(PathInDirectory(directory, "*.*"), attr, found);
  // NoMoreFiles from the first search is an empty listing, not a failure.
  if (status != platform::ErrorCode::None && status != platform::ErrorCode::NoMoreFiles) {
    listing.Status = status;
    return listing;
  }
  // Files wait here so that one pass over the search can still put all directories before them.
  std::vector<ListedEntry> files;
  for (; status == platform::ErrorCode::None; status = platform::FindNext(found)) {
    if (found.Name == "." || (found.Name == ".." && directory == "/")) continue;
    if ((found.Attr & platform::faDirectory) != 0) {
      listing.Entries.push_back({found.Name, true});
    } else if (file_mask.empty() || platform::MatchesMask(found.Name, file_mask)) {
      files.push_back({found.Name, false});
    }
  }
  listing.Entries.insert(listing.Entries.end(), files.begin(), files.end());
  return listing;
}

std::string_view ListingFailure(platform::ErrorCode status) {
  switch (status) {
    case platform::ErrorCode::None:
      return {};
    case platform::ErrorCode::AccessDenied:
      return "access denied";
    case platform::ErrorCode::PathNotFound:
      return "no such directory";
    default:
      return "cannot be read";
  }
}

}  // namespace velkarn::toolkit
