#include "toolkit/reset_toolkit_globals.h"

#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/help_viewer.h"
#include "toolkit/input/pick_list.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/screen_buffer.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/toolkit_init.h"

namespace toolkit {

void ResetToolkitGlobals() {
  // Screen and windows.
  VideoBuffer = nullptr;
  SuppressWindows = false;
  NumberKeys = KeySet{};

  // Colour scheme and standard windows.
  VideoMode = 0;
  for (std::uint8_t* slot :
       {&FrameBackColor, &FrameForeColor, &HighForeColor, &HotKeyColor, &ItemForeColor,
        &MaskedForeColor, &HighBackColor, &ListBackColor, &ListForeColor, &ValueBackColor,
        &ValueForeColor, &InputForeColor, &InputBackColor, &ScreenForeColor, &ScreenBackColor,
        &StatusForeColor, &StatusBackColor, &CursorStartLine, &CursorEndLine}) {
    *slot = 0;
  }
  HelpWindow = nullptr;
  ErrorWindow = nullptr;
  UserInputWindow = nullptr;
  MessageBuffer = ScreenBuffer{};
  InputBuffer = ScreenBuffer{};

  // Key commands.
  ExtendedKey = false;
  LastCommand = cmdNone;
  PendingCommand = cmdNone;
  BackToMain = false;
  HelpKeyAction = nullptr;

  // Help.
  HelpNumber = 0;

  // Pick lists.
  PickItem = 0;
  PickCellColumn = 0;
  PickCellRow = 0;

  // The toolkit's own menu objects.
  ConfirmMenu = nullptr;
  ConfirmBuffer = ScreenBuffer{};
  DirectoryList = nullptr;
  DirectoryBuffer = ScreenBuffer{};

  // Errors.
  ErrorNumber = 0;
  ErrorMessages.Clear();

  // Help file and viewer. A help file left open by an earlier start-up is closed.
  if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
  HelpFile = platform::RecordFile{};
  HelpFileName = "velkarn.hlp";
  HelpPath.clear();
  HelpAvailable = false;
  HelpRecordCount = 0;
  HelpPage = HelpRecord{};
  HelpWindowInUse = false;
  NestedHelpBuffer = ScreenBuffer{};
}

}  // namespace toolkit
