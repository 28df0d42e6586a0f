/*
 * Finds the help file and opens it for the viewer, which reads pages through the shared HelpFile
 * and HelpRecordCount. One route works with screen text and may prompt: LocateHelpFileIn tries the
 * bare name and the given path, then hands over to a window that asks for directories. The other
 * works with file paths and stays silent: DefaultHelpPlaces builds a list of directories, and
 * OpenHelpFileIn opens the first match in it. Both routes accept only regular files and end in
 * OpenHelpFile, so the record count belongs to the file that is open.
 */
#include "toolkit/help/help_locator.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/console.h"
#include "platform/files/file_name_text.h"
#include "toolkit/help/help_record.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/input/line_editor.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

namespace {

// With the "/" the prompt loop adds, a typed path reaches 31 characters; the 11 of "velkarn.hlp"
// then bring it to 42, the capacity of FullName's result.
constexpr std::uint8_t PromptFieldWidth = 30;

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

// The path, screen text as typed, on the file side: spelt as the file system spells names,
// a leading separator naming the root directory.
std::string OnFileSide(std::string_view path) {
  const std::string name = platform::NameOfScreenText(path);
  if (name.empty() || !IsSeparator(name.front())) return name;
  // The root's own trailing slashes go first and the name's leading one is skipped, so exactly one
  // joins them: root "/srv/" and "/data/a.hlp" give "/srv/data/a.hlp".
  std::string root = platform::RootDirectory();
  while (!root.empty() && root.back() == '/') root.pop_back();
  root.push_back('/');
  root.append(name, 1);
  return root;
}

String<42> FullName(const String<80>& path, const String<12>& name) {
  String<42> full = path;
  full += name.view();
  return full;
}

// A place holds the help file only where the name is a regular file: anything else (a
// directory, a FIFO, a device) counts as no help file, so the search goes on.
bool HoldsHelpFile(const String<42>& full_name) {
  return FileExists(full_name) && platform::IsRegularFile(OnFileSide(full_name));
}

void OpenHelpFile(const std::string& file_path) {
  platform::MustOpenRecordFile(HelpFile, file_path, HelpRecordSize);
  const std::int64_t count = platform::MustRecordCount(HelpFile);
  // HelpRecordCount is 32 bits wide, so a larger count is capped before the cast instead of
  // wrapping.
  constexpr std::int64_t Most = std::numeric_limits<std::int32_t>::max();
  HelpRecordCount = static_cast<std::int32_t>(count < Most ? count : Most);
}

// Where a place found by FindHelpFileIn leaves the path: the place as screen text, with a
// trailing "/".
void UsePlace(String<80>& path, const std::string& file_path) {
  std::string place = std::filesystem::path(file_path).parent_path().string();
  if (place.empty() || place.back() != '/') place.push_back('/');
  path = String<80>(platform::ScreenTextOfName(place));
}

// The prompt in HelpWindow: the root directory first, then the quiet places, then every
// directory the user types. Leaves CurrentColor at the window's interior colours. `file_path`
// is the help file found, on the file side.
bool AskForDirectory(String<80>& path, const String<12>& name,
                     std::span<const std::string> quiet_places, std::string& file_path) {
  ShowCursor();
  OpenWindow(*HelpWindow);
  const std::uint8_t window_color = CurrentColor;
  // From here until the window closes, ShowHelp draws in a copy with its own buffer, so F1 at the
  // prompt leaves this window's saved screen intact.
  HelpWindowInUse = true;
  bool found = false;
  bool quiet_places_seen = false;
  for (;;) {
    // Editing switches to the input colours, so each further pass restores the window's own before
    // writing messages.
    CurrentColor = window_color;
    // An empty path becomes "/", which makes the first pass try the root; a typed "docs" becomes
    // "docs/".
    if (path.empty() || !IsSeparator(path[path.size() - 1])) path += '/';
    const String<42> full_name = FullName(path, name);
    if (HoldsHelpFile(full_name)) {
      file_path = OnFileSide(full_name);
      found = true;
      break;
    }
    // Searched once, after the first pass fails and before the user is asked anything.
    if (!quiet_places_seen) {
      quiet_places_seen = true;
      if (const auto in_place =
              FindHelpFileIn(platform::NameOfScreenText(name.view()), quiet_places)) {
        file_path = *in_place;
        UsePlace(path, file_path);
        found = true;
        break;
      }
    }
    platform::WriteLine("Help file NOT found...");
    platform::WriteText("New path, (<esc> to stop trying):  ");
    SetForeground(InputForeColor);
    SetBackground(InputBackColor);
    std::uint8_t code = EditAccepted;
    // The typed text lands in `path` and is tested at the top of the next pass; any code but
    // EditAccepted gives up with `found` still false.
    EditLine(String<80>{}, PromptFieldWidth, path, code);
    if (code != EditAccepted) break;
  }
  HelpWindowInUse = false;
  CloseWindow(*HelpWindow);
  CurrentColor = window_color;
  HideCursor();
  return found;
}

}  // namespace

bool FileExists(String<80> name) {
  platform::SearchRec search;
  return platform::FindFirst(OnFileSide(name), platform::faAnyFile, search) ==
         platform::ErrorCode::None;
}

// `path` is joined to the name as it stands, so it must already end in a separator here; only the
// prompt adds one. HelpAvailable is not touched, unlike in OpenHelpFileIn.
bool LocateHelpFileIn(String<80>& path, String<12> file_name,
                      std::span<const std::string> quiet_places) {
  const String<12> name = file_name;
  std::string file_path;
  bool found = false;
  if (HoldsHelpFile(name)) {
    path.clear();
    file_path = OnFileSide(name);
    found = true;
  } else if (const String<42> full_name = FullName(path, name); HoldsHelpFile(full_name)) {
    file_path = OnFileSide(full_name);
    found = true;
  } else {
    found = AskForDirectory(path, name, quiet_places, file_path);
  }
  if (found) OpenHelpFile(file_path);
  return found;
}

std::optional<std::string> FindHelpFileIn(std::string_view file_name,
                                          std::span<const std::string> places) {
  for (const std::string& place : places) {
    std::string file_path = place;
    // An empty place gets no slash, since "/" before the name would turn the current directory
    // into the root.
    if (!file_path.empty() && file_path.back() != '/') file_path.push_back('/');
    file_path.append(file_name);
    if (platform::IsRegularFile(file_path)) return file_path;
  }
  return std::nullopt;
}

std::optional<std::string> OpenHelpFileIn(std::string_view file_name,
                                          std::span<const std::string> places) {
  std::optional<std::string> found = FindHelpFileIn(file_name, places);
  if (found) OpenHelpFile(*found);
  // Set on failure too, so an earlier true does not outlive a failed search.
  HelpAvailable = found.has_value();
  return found;
}

namespace {

// The directory of the running executable, empty when /proc/self/exe cannot be read.
std::string ExecutableDirectory() {
  std::error_code error;
  // The overload taking an error code reports failure through it instead of throwing.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path().string();
}

void AddPlace(std::vector<std::string>& places, std::string place) {
  // Compares exact text, so "/opt/a" and "/opt/a/" count as two places.
  if (std::find(places.begin(), places.end(), place) == places.end())
    places.push_back(std::move(place));
}

}  // namespace

std::vector<std::string> InstalledDataDirectories(std::string_view program) {
  std::vector<std::string> directories;
  AddPlace(directories, (std::filesystem::path(VELKARN_INSTALL_DATA_ROOT) / program).string());
  // Normalising folds "/opt/bin/../share/x" into "/opt/share/x", which lets AddPlace recognise the
  // configured directory when both are the same.
  if (const std::string executable_directory = ExecutableDirectory(); !executable_directory.empty())
    AddPlace(directories,
             (std::filesystem::path(executable_directory) / VELKARN_BIN_TO_DATA_ROOT / program)
                 .lexically_normal()
                 .string());
  return directories;
}

std::vector<std::string> DefaultHelpPlaces(std::string_view program, std::string_view variable) {
  std::vector<std::string> places;
  AddPlace(places, "");
  if (std::string executable_directory = ExecutableDirectory(); !executable_directory.empty())
    AddPlace(places, std::move(executable_directory));
  for (std::string& directory : InstalledDataDirectories(program))
    AddPlace(places, std::move(directory));
  if (variable.empty()) return places;
  // getenv needs a terminated string, which a string_view does not promise, hence the copy.
  const char* value = std::getenv(std::string(variable).c_str());
  if (value == nullptr) return places;
  std::string_view rest = value;
  // For "/a::/b" the passes see "/a", an empty piece that is skipped, then "/b". The break at the
  // last piece matters: npos + 1 wraps to 0, so nothing would be removed and the loop would not
  // end.
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view place = rest.substr(0, colon);
    if (!place.empty()) AddPlace(places, std::string(place));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return places;
}

}  // namespace velkarn::toolkit
