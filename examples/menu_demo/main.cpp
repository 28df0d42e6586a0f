// menu_demo: a menu bar, a pull-down with two validated numbers, F1 help, and a screen of its
// own that reads clicks. The menus take clicks as well as keys, and so does the status line on
// the last row.
#include <cstdint>
#include <cstdio>
#include <string>

#include <velkarn/platform/base/mouse.h>
#include <velkarn/platform/base/runtime_error.h>
#include <velkarn/platform/core/console.h>
#include <velkarn/platform/core/memory_pool.h>
#include <velkarn/platform/terminal/terminal.h>
#include <velkarn/toolkit/help/error_box.h>
#include <velkarn/toolkit/help/help_viewer.h>
#include <velkarn/toolkit/menus/data_entry.h>
#include <velkarn/toolkit/menus/menu_bar.h>
#include <velkarn/toolkit/menus/pull_down_menu.h>
#include <velkarn/toolkit/menus/toolkit_menus.h>
#include <velkarn/toolkit/screen/color_scheme.h>
#include <velkarn/toolkit/screen/command_state.h>
#include <velkarn/toolkit/screen/mouse_gestures.h>
#include <velkarn/toolkit/screen/read_command.h>
#include <velkarn/toolkit/screen/standard_windows.h>
#include <velkarn/toolkit/toolkit_init.h>

// Written by helpbuild from menu_demo_help.txt: help::MenuBar, help::Values, help::Clicks.
#include "menu_demo_help.h"

// The toolkit is velkarn::toolkit, the console and its back ends velkarn::platform.
using namespace velkarn;

namespace {

std::int16_t Copies = 1;
std::int32_t Pages = 100;
toolkit::EntryValueList Values;

// Two data-entry rows: labels right-aligned in 10 columns, their values in the 14 after them.
// The menu takes the buffer for the cells under it when it first opens.
toolkit::PullDownMenu& NewValuesMenu() {
  toolkit::PullDownMenu& menu = toolkit::NewPullDown(1, 2, {"Copies", "Pages"}, "Values");
  menu.LeftRightAllowed = true;
  menu.Width = 24;
  menu.ItemWidth = 10;
  Values[0] = {"1", toolkit::vtInteger, 6};
  Values[1] = {"100", toolkit::vtLongInt, 11};
  menu.ValueList = Values.data();
  return menu;
}

// Typing a text that is no number shows the error box; F1 shows the help (or its notice).
void RunValuesMenu(toolkit::PullDownMenu& menu) {
  toolkit::HelpNumber = help::Values;
  toolkit::OpenPullDown(menu);
  std::uint8_t item = 0;
  do {
    toolkit::DrawEntryValues(menu);
    item = toolkit::RunPullDown(menu);
    std::int16_t result = 0;
    if (item == 1) toolkit::EditEntryValue(menu, result, Copies);
    if (item == 2) toolkit::EditEntryValue(menu, result, Pages);
  } while (item != 0 && !toolkit::BackToMain);
  toolkit::ClosePullDown(menu);
  toolkit::HelpNumber = help::MenuBar;
}

// A screen of the program's own: ReadCommandOrMouse gives cmdMouse for a click or a wheel
// notch, and LastMouseEvent says where it was. Esc (or a click on "<Esc>-Cancel") leaves.
void RunClickScreen() {
  toolkit::HelpNumber = help::Clicks;
  platform::SetOutputWindow(1, 3, platform::ScreenColumns, 4);
  platform::ClearWindow();
  platform::WriteText("Click anywhere; Esc leaves.");
  char key = 0;
  for (;;) {
    const toolkit::KeyCommand command = toolkit::ReadCommandOrMouse(key);
    if (command == toolkit::cmdEsc) break;
    if (command != toolkit::cmdMouse) continue;
    const platform::MouseEvent& event = toolkit::LastMouseEvent();
    const bool wheel = event.action == platform::MouseAction::WheelUp ||
                       event.action == platform::MouseAction::WheelDown;
    platform::MoveCursor(1, 2);
    platform::ClearToEndOfLine();
    platform::WriteText((wheel ? "Wheel at column " : "Click at column ") +
                        std::to_string(event.x) + ", row " + std::to_string(event.y));
  }
  platform::ClearWindow();
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  toolkit::HelpNumber = help::MenuBar;
}

}  // namespace

int main() {
  std::string why;
  if (!platform::terminal::StartTerminal(why)) {
    std::fprintf(stderr, "menu_demo: %s\n", why.c_str());
    return 1;
  }
  toolkit::InitToolkit();
  toolkit::ChooseColorScheme();
  toolkit::DefineStandardWindows();
  toolkit::FillErrorMessages();
  toolkit::SetUpToolkitMenus();
  toolkit::HelpNumber = help::MenuBar;

  toolkit::MenuBar bar{{"Values", "Click", "Quit"}, 3, 1, "VCQ"};
  toolkit::PullDownMenu& values_menu = NewValuesMenu();
  platform::ClearWindow();
  // Clicks on "F1-Help" and "<Esc>-Cancel" act as those keys wherever a menu reads one.
  platform::MoveCursor(1, platform::ScreenRows);
  platform::WriteText("Click an entry or type its letter   <Esc>-Cancel  F1-Help");
  toolkit::DrawMenuBar(1, bar);
  for (;;) {
    toolkit::BackToMain = false;
    const std::uint8_t entry = toolkit::RunMenuBar(1, bar);
    if (entry == 3) break;
    if (entry == 2) {
      RunClickScreen();
    } else {
      RunValuesMenu(values_menu);
    }
  }
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::ClearWindow();
  platform::Halt(0);
}
