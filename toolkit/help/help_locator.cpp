#include "toolkit/help/help_locator.h"

#include <limits>
#include <string>
#include <string_view>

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

constexpr std::uint8_t PromptFieldWidth = 30;

bool IsSeparator(char ch) { return ch == '/' || ch == '\\'; }

// The path, screen text as typed, on the file side: spelt as the file system spells names,
// a leading separator naming the root directory.
std::string OnFileSide(std::string_view path) {
  const std::string name = platform::NameOfScreenText(path);
  if (name.empty() || !IsSeparator(name.front())) return name;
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

void OpenHelpFile(const String<42>& full_name) {
  platform::MustOpenRecordFile(HelpFile, OnFileSide(full_name), HelpRecordSize);
  const std::int64_t count = platform::MustRecordCount(HelpFile);
  constexpr std::int64_t Most = std::numeric_limits<std::int32_t>::max();
  HelpRecordCount = static_cast<std::int32_t>(count < Most ? count : Most);
}

// The prompt in HelpWindow: the root directory first, then every directory the user types.
// Leaves CurrentColor at the window's interior colours.
bool AskForDirectory(String<80>& path, const String<12>& name, String<42>& full_name) {
  ShowCursor();
  OpenWindow(*HelpWindow);
  const std::uint8_t window_color = CurrentColor;
  HelpWindowInUse = true;
  bool found = false;
  for (;;) {
    CurrentColor = window_color;
    if (path.empty() || !IsSeparator(path[path.size() - 1])) path += '/';
    full_name = FullName(path, name);
    if (HoldsHelpFile(full_name)) {
      found = true;
      break;
    }
    platform::WriteLine("Help file NOT found...");
    platform::WriteText("New path, (<esc> to stop trying):  ");
    SetForeground(InputForeColor);
    SetBackground(InputBackColor);
    std::uint8_t code = EditAccepted;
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

bool LocateHelpFileIn(String<80>& path, String<12> file_name) {
  const String<12> name = file_name;
  String<42> full_name;
  bool found = false;
  if (HoldsHelpFile(name)) {
    path.clear();
    full_name = name;
    found = true;
  } else {
    full_name = FullName(path, name);
    found = HoldsHelpFile(full_name) || AskForDirectory(path, name, full_name);
  }
  if (found) OpenHelpFile(full_name);
  return found;
}

}  // namespace velkarn::toolkit
