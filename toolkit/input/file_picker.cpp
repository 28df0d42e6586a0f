#include "toolkit/input/file_picker.h"

#include <array>
#include <string>

#include "platform/files/file_name_text.h"
#include "platform/files/files.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/screen/popup_window.h"

namespace velkarn::toolkit {

namespace {

constexpr char Separator = '/';

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

// The directory followed by the mask, with one separator between them (a "\" that ends the
// directory counts as one). Either may be of any length: the whole pattern reaches the search.
std::string SearchPattern(std::string_view directory, std::string_view mask) {
  std::string pattern = directory.empty() ? platform::CurrentDirectory() : std::string(directory);
  if (pattern.empty() || !IsSeparator(pattern.back())) pattern.push_back(Separator);
  pattern.append(mask);
  return pattern;
}

// The names a listing shows, as the file system spells them: item k's entry is at k - 1.
using ListedNames = std::array<std::string, 1 + MostListedNames>;

// Puts the empty first cell and up to MostListedNames found names, as screen text, into the
// list's items, and the names themselves into `names`; returns how many items are filled, the
// first cell included.
int ListMatchingEntries(PickList& list, const std::string& pattern, ListedNames& names) {
  list.Items[0].clear();
  names[0].clear();
  int filled = 1;
  platform::SearchRec found;
  platform::ErrorCode status = platform::FindFirst(pattern, platform::faAnyFile, found,
                                                   static_cast<std::size_t>(MostListedNames));
  while (status == platform::ErrorCode::None && filled <= MostListedNames) {
    const auto k = static_cast<std::size_t>(filled);
    list.Items[k] = platform::ScreenTextOfName(found.Name);
    names[k] = found.Name;
    ++filled;
    status = platform::FindNext(found);
  }
  return filled;
}

}  // namespace

void PickFile(String<12>& file_name, String<12> search_mask, std::string_view directory,
              std::uint8_t& result_code, std::string& chosen_name) {
  const std::string directory_path(directory);
  if (SuppressWindows) return;

  PickList& list = *DirectoryList;
  const std::string pattern =
      SearchPattern(directory_path, platform::NameOfScreenText(search_mask.view()));
  ListedNames names;
  const int filled = ListMatchingEntries(list, pattern, names);
  if (filled == 1) {
    result_code = NoFileFound;
    return;
  }
  list.Count = static_cast<std::int16_t>(filled);
  list.Title = "Directory of ";
  list.Title.append(platform::ScreenTextOfName(pattern));

  OpenPickList(list);
  const std::uint8_t chosen = RunPickList(list);
  if (chosen != 0) {
    file_name = list.Items[chosen - 1];
    chosen_name = names[chosen - 1];
    result_code = FileChosen;
  } else {
    result_code = FilePickLeft;
  }
  ClosePickList(list);
}

void PickFile(String<12>& file_name, String<12> search_mask, std::string_view directory,
              std::uint8_t& result_code) {
  std::string chosen_name;
  PickFile(file_name, search_mask, directory, result_code, chosen_name);
}

}  // namespace velkarn::toolkit
