// The toolkit's whole state in one record: every module's state record is a member of it, and
// the one instance, toolkit_state, is what the names programs use (FrameBackColor, HelpNumber,
// PickItem, ...) refer into. ResetToolkitGlobals gives it a fresh value.
#pragma once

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
#include "toolkit/screen/open_popups.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/screen_buffer.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/toolkit_init.h"

namespace velkarn::toolkit {

// A field added to a module's record is part of this one too: it starts, resets and compares
// with the rest.
struct ToolkitState {
  ScreenBufferState screen_buffer;
  PopupWindowState popup_window;
  OpenPopupsState open_popups;
  ColorSchemeState color_scheme;
  StandardWindowsState standard_windows;
  CommandState command;
  MouseGestureState mouse_gesture;
  ReadCommandState read_command;
  KeyReadState key_read;
  PickListState pick_list;
  FilePickerState file_picker;
  HelpViewerState help_viewer;
  HelpLocatorState help_locator;
  ErrorBoxState error_box;
  ToolkitMenusState toolkit_menus;
  MenuBarState menu_bar;
  ToolkitInitState toolkit_init;
  friend bool operator==(const ToolkitState&, const ToolkitState&) = default;
};

extern ToolkitState toolkit_state;

}  // namespace velkarn::toolkit
