// Finding the help file at start-up, asking the user for its directory when it is not found,
// and keeping it open for the help viewer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velkarn/platform/files/files.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {

// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct HelpLocatorState {
  String<12> HelpFileName = "velkarn.hlp";
  String<50> HelpPath;
  bool HelpAvailable = false;
  platform::RecordFile HelpFile;
  std::int32_t HelpRecordCount = 0;
  friend bool operator==(const HelpLocatorState&, const HelpLocatorState&) = default;
};
extern HelpLocatorState& help_locator_state;

// The arguments start-up hands to LocateHelpFile: "velkarn.hlp" and the empty text at first.
extern String<12>& HelpFileName;
extern String<50>& HelpPath;
// True once start-up has found and opened the help file; false until then.
extern bool& HelpAvailable;
// The help file, open for reading as a file of 286-byte records from a successful
// LocateHelpFile on.
extern platform::RecordFile& HelpFile;
// Whole records of HelpFile, counted when it was opened.
extern std::int32_t& HelpRecordCount;

// Names and paths here are screen text, as typed: they reach the file system in its own
// spelling (platform::NameOfScreenText).

// True when a directory search for `name` (which may hold wildcards) finds at least one entry of
// any kind: files, directories, hidden and system entries alike. Uses a search of its own.
bool FileExists(String<80> name);

// Looks for `file_name` in the current directory, then as `path` followed by the name, then in
// the root directory and in every directory the user types at a prompt in HelpWindow, until it
// is found or the user gives up with Esc. Only a regular file of that name counts as found.
// When found, HelpFile is open and HelpRecordCount set.
// `path` becomes empty when the file was in the current directory, gains a trailing "/" or holds
// what the user typed (at most 30 characters). When the prompt was shown, CurrentColor is left
// at HelpWindow's interior colours. A leading "/" (or "\") in a path names the root directory,
// platform::RootDirectory().
bool LocateHelpFileIn(String<80>& path, String<12> file_name);

// The same for a path variable of any capacity; the path never grows past 31 characters.
template <std::size_t N>
bool LocateHelpFile(String<N>& path, String<12> file_name) {
  String<80> within = path;
  const bool found = LocateHelpFileIn(within, file_name);
  path = within;
  return found;
}

}  // namespace velkarn::toolkit
