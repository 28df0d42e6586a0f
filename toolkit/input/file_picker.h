/// \file
/// The directory file picker: lists the entries of a directory that match a wildcard mask in the
/// toolkit's DirectoryList and lets the user choose one of them.
/// \ingroup input
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "velkarn/toolkit/input/pick_list.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup input
/// @{

/// The list PickFile shows a directory in: five cells to a row from row 13, titled "Directory";
/// its items are filled per listing. SetUpToolkitMenus creates it.
struct FilePickerState {
  PickList* DirectoryList = nullptr;  ///< what DirectoryList refers to
  /// Equal when every field is equal.
  friend bool operator==(const FilePickerState&, const FilePickerState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern FilePickerState& file_picker_state;
/// The list PickFile shows a directory in (see FilePickerState); nullptr until SetUpToolkitMenus.
extern PickList*& DirectoryList;

/** \name Result codes of PickFile */
///@{
inline constexpr std::uint8_t FileChosen = 0;    ///< a name was chosen and stored
inline constexpr std::uint8_t FilePickLeft = 1;  ///< the list was left with Esc or F10
inline constexpr std::uint8_t NoFileFound = 2;   ///< nothing matched; nothing was shown
///@}

/// The most names one listing takes, after the empty first cell.
inline constexpr int MostListedNames = 49;

/// Searches `directory` (any length, as the file system spells it; empty for the current
/// directory) for every entry, files, subdirectories, "." and ".." alike, that matches
/// `search_mask` (screen text, as typed), and runs DirectoryList with an empty first cell followed
/// by the first 49 names as screen text (platform::ScreenTextOfName), titled "Directory of "
/// and the search pattern. A choice stores the chosen cell's text in `file_name` (the empty first
/// cell gives an empty name). While SuppressWindows is set, nothing happens and `file_name` and
/// `result_code` keep their values. DirectoryList must have been set up (SetUpToolkitMenus).
void PickFile(String<12>& file_name, String<12> search_mask, std::string_view directory,
              std::uint8_t& result_code);

/// The same, and a choice also stores the chosen entry's name as the file system spells it, in
/// full, in `chosen_name`: the file the cell shows, even where the cell shows "?" or a cut name.
void PickFile(String<12>& file_name, String<12> search_mask, std::string_view directory,
              std::uint8_t& result_code, std::string& chosen_name);

/// @}

}  // namespace velkarn::toolkit
