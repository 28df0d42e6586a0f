#include "toolkit/reset_toolkit_globals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "platform/files/files.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/help_record.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/input/file_picker.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/screen_buffer.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/toolkit_init.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

// Whether a module's state record equals a default-constructed one: the defaulted operator==
// compares every field, those added later too.
template <auto& state>
bool AtStart() {
  return state == std::remove_cvref_t<decltype(state)>{};
}

struct ModuleState {
  const char* name;
  bool (*at_start)();
};

const ModuleState Modules[] = {
    {"screen buffer", AtStart<screen_buffer_state>},
    {"pop-up windows", AtStart<popup_window_state>},
    {"toolkit start-up", AtStart<toolkit_init_state>},
    {"colour scheme", AtStart<color_scheme_state>},
    {"standard windows", AtStart<standard_windows_state>},
    {"key commands", AtStart<command_state>},
    {"key reading", AtStart<read_command_state>},
    {"help viewer", AtStart<help_viewer_state>},
    {"help locator", AtStart<help_locator_state>},
    {"pick lists", AtStart<pick_list_state>},
    {"file picker", AtStart<file_picker_state>},
    {"toolkit menus", AtStart<toolkit_menus_state>},
    {"error box", AtStart<error_box_state>},
    {"mouse gestures", AtStart<mouse_gesture_state>},
    {"menu bar", AtStart<menu_bar_state>},
};

// A file of two help records in the temporary directory, removed again at the end.
class ScratchHelpFile {
 public:
  ScratchHelpFile() {
    path_ = (std::filesystem::temp_directory_path() / "reset_test_XXXXXX").string();
    const int fd = ::mkstemp(path_.data());
    if (fd >= 0) {
      const std::string records(2 * HelpRecordSize, '\0');
      written_ = ::write(fd, records.data(), records.size()) ==
                 static_cast<ssize_t>(records.size());
      ::close(fd);
    }
  }
  ~ScratchHelpFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }
  bool Written() const { return written_; }

 private:
  std::string path_;
  bool written_ = false;
};

class ResetToolkitGlobalsTest : public ToolkitTest {};

TEST_F(ResetToolkitGlobalsTest, EveryModulesStateIsDefaultConstructedAgain) {
  // A whole start-up and a run's worth of changes, made through the names programs use.
  StartUp(7);
  DefineStandardWindows();
  FillErrorMessages();
  SetUpToolkitMenus();
  SuppressWindows = true;
  BackToMain = true;
  ExtendedKey = true;
  LastCommand = cmdDown;
  HelpNumber = 2;
  HelpPage.Lines[0] = "A page";
  HelpWindowInUse = true;
  NestedHelpBuffer = NewScreenBuffer(16);
  HelpFileName = "other.hlp";
  HelpPath = "/help/";
  HelpAvailable = true;
  ScratchHelpFile scratch;
  ASSERT_TRUE(scratch.Written());
  ASSERT_EQ(platform::OpenRecordFile(HelpFile, scratch.Path(), HelpRecordSize),
            platform::ErrorCode::None);
  HelpRecordCount = 2;
  PickItem = 3;
  PickCellColumn = 1;
  PickCellRow = 2;
  ErrorNumber = InvalidInputError;
  PendingBarEntry = 2;
  TakeMouseEvent({platform::MouseAction::Press, platform::MouseButton::Left, 3, 4, 0});
  MenuBar bar{};
  bar.Items[0] = "Entry";
  bar.Count = 1;
  bar.Current = 1;
  DrawMenuBar(1, bar);
  const int help_descriptor = HelpFile.descriptor;

  // The names refer into the records: every module has left its start.
  for (const ModuleState& module : Modules) EXPECT_FALSE(module.at_start()) << module.name;

  ResetToolkitGlobals();

  for (const ModuleState& module : Modules) EXPECT_TRUE(module.at_start()) << module.name;
  EXPECT_EQ(HelpFileName, "velkarn.hlp");
  // The help file was closed, not just forgotten.
  EXPECT_EQ(::fcntl(help_descriptor, F_GETFD), -1);
}

}  // namespace
}  // namespace toolkit_test
