#include "toolkit/reset_toolkit_globals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
#include "toolkit/toolkit_state.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using namespace toolkit;

// A file of two help records in the temporary directory, removed again at the end.
class ScratchHelpFile {
 public:
  ScratchHelpFile() {
    path_ = (std::filesystem::temp_directory_path() / "reset_test_XXXXXX").string();
    const int fd = ::mkstemp(path_.data());
    if (fd >= 0) {
      const std::string records(2 * HelpRecordSize, '\0');
      written_ =
          ::write(fd, records.data(), records.size()) == static_cast<ssize_t>(records.size());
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
  PopupWindow unsized = *HelpWindow;
  unsized.Buffer = ScreenBuffer{};
  OpenWindow(unsized);  // the toolkit takes a buffer and notes it
  CloseWindow(unsized);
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

  // The names refer into the one record: it has left its start.
  ASSERT_FALSE(toolkit_state == ToolkitState{});

  ResetToolkitGlobals();

  EXPECT_TRUE(toolkit_state == ToolkitState{}) << "the toolkit's state is not a fresh one";
  EXPECT_EQ(HelpFileName, "velkarn.hlp");
  // The help file was closed, not just forgotten.
  EXPECT_EQ(::fcntl(help_descriptor, F_GETFD), -1);
}

}  // namespace
}  // namespace velkarn::toolkit_test
