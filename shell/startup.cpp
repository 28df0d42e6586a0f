#include "shell/startup.h"

#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/memory_pool.h"
#include "platform/files/files.h"
#include "shell/app_variables.h"
#include "shell/demo_procedures.h"
#include "shell/global_defaults.h"
#include "shell/menu_definitions.h"
#include "shell/start_directory.h"
#include "shell/value_lists.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/key_waits.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/toolkit_init.h"

namespace velkarn::shell {

namespace {

void WriteFreeMemory(std::string_view label) {
  platform::WriteLine(std::string(label) + std::to_string(platform::PoolFreeBytes()));
}

// Rows 1 to 11 of a cleared screen, in the colours the console had at entry, up to the wait
// for Enter.
void PrintStartUpReport() {
  platform::ClearWindow();
  platform::WriteLine();
  platform::WriteLine();
  platform::WriteLine();
  platform::WriteLine(MakerNotice);
  platform::WriteLine();
  WriteFreeMemory("Initial Memory Available = ");

  platform::WriteText("Initializing Globals...");
  SetGlobalDefaults();
  platform::WriteLine("Done");

  // The colour slots come before any record takes its colours; the value lists need the menus
  // and the defaults; the toolkit's menus come last because they set PendingCommand.
  platform::WriteText("Initializing Menus...");
  toolkit::ChooseColorScheme();
  toolkit::DefineStandardWindows();
  DefineMenus();
  DefineValueLists();
  toolkit::SetUpToolkitMenus();
  platform::WriteLine("Done");

  toolkit::HelpPath.clear();
  toolkit::HelpFileName = "velkarn.hlp";
  // An installed demoshell finds its help file in its data directory, from any directory.
  const std::vector<std::string> data_directories =
      toolkit::InstalledDataDirectories(VELKARN_DEMOSHELL_DATA_NAME);
  toolkit::HelpAvailable =
      toolkit::LocateHelpFile(toolkit::HelpPath, toolkit::HelpFileName, data_directories);
  platform::WriteLine(toolkit::HelpAvailable ? "Help File Found" : "Help File NOT Found");
  WriteFreeMemory("Post Init Memory = ");
}

void DrawStatusLine() {
  platform::MoveCursor(1, platform::ScreenRows);
  toolkit::SetForeground(toolkit::StatusForeColor);
  toolkit::SetBackground(toolkit::StatusBackColor);
  platform::WriteText(StatusLineText);
  platform::ClearToEndOfLine();
}

void UseScreenColors() {
  toolkit::SetForeground(toolkit::ScreenForeColor);
  toolkit::SetBackground(toolkit::ScreenBackColor);
}

}  // namespace

void RunStartUp() {
  toolkit::InitToolkit();
  toolkit::ClearPendingCommand();
  RememberStartDirectory();
  StartColor = platform::CurrentColor;

  PrintStartUpReport();

  toolkit::HideCursor();
  UseScreenColors();
  platform::WriteText("Hit <Enter> to begin...");
  toolkit::WaitForEnter();

  platform::ClearWindow();
  ShowWelcome();
  toolkit::DrawMenuBar(1, *MainMenuBar);
  DrawStatusLine();
  UseScreenColors();
}

}  // namespace velkarn::shell
