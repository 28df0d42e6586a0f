#include "shell/quit.h"

#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "shell/app_variables.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/short_string.h"

namespace shell {

namespace {

[[noreturn]] void EndProgram() {
  if (toolkit::HelpAvailable) platform::MustCloseRecordFile(toolkit::HelpFile);
  if (const int code = platform::ChangeDirectory(StartDirectory); code != 0) {
    std::string what = "cannot return to the start directory ";
    what.append(StartDirectory);
    platform::RunTimeError(code, what);
  }
  platform::CurrentColor = StartColor;
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::ClearWindow();
  platform::Halt(0);
}

}  // namespace

void RunQuit() {
  toolkit::BadBeep();
  const toolkit::String<30> kept_title = toolkit::ConfirmMenu->Title;
  toolkit::ConfirmMenu->Title = "Quit?";
  if (toolkit::Confirm(/*default_yes=*/false, /*skip=*/false)) EndProgram();
  toolkit::ConfirmMenu->Title = kept_title;
}

}  // namespace shell
