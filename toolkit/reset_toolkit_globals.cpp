#include "toolkit/reset_toolkit_globals.h"

#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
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

namespace toolkit {

void ResetToolkitGlobals() {
  // A help file left open by an earlier start-up is closed before its record is dropped.
  if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);

  screen_buffer_state = {};
  popup_window_state = {};
  toolkit_init_state = {};
  color_scheme_state = {};
  standard_windows_state = {};
  command_state = {};
  read_command_state = {};
  help_viewer_state = {};
  help_locator_state = {};
  pick_list_state = {};
  file_picker_state = {};
  toolkit_menus_state = {};
  error_box_state = {};
  mouse_gesture_state = {};
  menu_bar_state = {};
}

}  // namespace toolkit
