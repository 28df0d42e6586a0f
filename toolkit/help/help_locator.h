/// \file
/// Finding the help file at start-up, asking the user for its directory when it is not found,
/// and keeping it open for the help viewer.
/// \ingroup help
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velkarn/platform/files/files.h"
#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup help
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct HelpLocatorState {
  String<12> HelpFileName = "velkarn.hlp";  ///< what HelpFileName refers to
  String<50> HelpPath;                      ///< what HelpPath refers to
  bool HelpAvailable = false;               ///< what HelpAvailable refers to
  platform::RecordFile HelpFile;            ///< what HelpFile refers to
  std::int32_t HelpRecordCount = 0;         ///< what HelpRecordCount refers to
  /// Equal when every field is equal.
  friend bool operator==(const HelpLocatorState&, const HelpLocatorState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern HelpLocatorState& help_locator_state;

/// The arguments start-up hands to LocateHelpFile: "velkarn.hlp" and the empty text at first.
extern String<12>& HelpFileName;
/// The `path` start-up hands to LocateHelpFile, which leaves in it where the file was found.
extern String<50>& HelpPath;
/// True once start-up has found and opened the help file; false until then.
extern bool& HelpAvailable;
/// The help file, open for reading as a file of 286-byte records from a successful
/// LocateHelpFile on.
extern platform::RecordFile& HelpFile;
/// Whole records of HelpFile, counted when it was opened.
extern std::int32_t& HelpRecordCount;

/// \name The help file by screen text
/// Names and paths here are screen text, as typed: they reach the file system in its own
/// spelling (platform::NameOfScreenText).

///@{
/// True when a directory search for `name` (which may hold wildcards) finds at least one entry of
/// any kind: files, directories, hidden and system entries alike. Uses a search of its own.
bool FileExists(String<80> name);

/// Looks for `file_name` in the current directory, then as `path` followed by the name, then in
/// the root directory, then in each of `quiet_places` (file paths, as FindHelpFileIn takes them),
/// and at last in every directory the user types at a prompt in HelpWindow, until it is found or
/// the user gives up with Esc. Only a regular file of that name counts as found.
/// When found, HelpFile is open and HelpRecordCount set.
/// `path` becomes empty when the file was in the current directory, gains a trailing "/" or holds
/// what the user typed (at most 30 characters); found in one of `quiet_places`, it holds that
/// place as screen text with a trailing "/", as far as it fits, while the file is opened by its
/// whole path. When the prompt was shown, CurrentColor is left
/// at HelpWindow's interior colours. A leading "/" (or "\") in a path names the root directory,
/// platform::RootDirectory().
bool LocateHelpFileIn(String<80>& path, String<12> file_name,
                      std::span<const std::string> quiet_places = {});

/// The same for a path variable of any capacity; the path never grows past 31 characters unless
/// the file was found in one of `quiet_places`.
template <std::size_t N>
bool LocateHelpFile(String<N>& path, String<12> file_name,
                    std::span<const std::string> quiet_places = {}) {
  String<80> within = path;
  const bool found = LocateHelpFileIn(within, file_name, quiet_places);
  path = within;
  return found;
}

///@}

/// \name The help file by file path
/// The help file of a program that never prompts: places and names here are file paths, spelt
/// as the file system spells them, not screen text.

///@{
/// The path "<place>/<file_name>" of the first of `places` that holds a regular file named
/// `file_name`, in the order given; nothing when none does. A directory, a FIFO or a device of
/// that name does not count, and the search goes on. An empty place is the current directory,
/// and the name then stands alone.
std::optional<std::string> FindHelpFileIn(std::string_view file_name,
                                          std::span<const std::string> places);

/// FindHelpFileIn, and the file found opened for the help viewer: HelpFile open, HelpRecordCount
/// set and HelpAvailable true; when none is found, HelpAvailable false and HelpFile untouched.
std::optional<std::string> OpenHelpFileIn(std::string_view file_name,
                                          std::span<const std::string> places);

/// Where a program installed with this toolkit keeps its data: "<prefix>/share/<program>" of the
/// prefix the toolkit was configured with, then the same directory found from the running
/// executable ("<its directory>/../share/<program>", where the program was installed into
/// another prefix than the one configured, as `cmake --install --prefix` or a staging directory
/// does). The second is left out when it names the first, or when the executable's path cannot
/// be read.
std::vector<std::string> InstalledDataDirectories(std::string_view program);

/// The places a program looks for its help file by default, in this order: the current
/// directory (""), the directory of the running executable, the installed data directories
/// (InstalledDataDirectories), and then the places of the environment variable `variable`, when
/// given and set: directories separated by ":", each appended after the defaults in its order,
/// empty ones skipped. A place already listed is not listed again.
std::vector<std::string> DefaultHelpPlaces(std::string_view program,
                                           std::string_view variable = {});
///@}

/// @}

}  // namespace velkarn::toolkit
