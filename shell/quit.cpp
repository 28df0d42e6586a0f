/*
 * Asks its question in the toolkit's shared confirmation box under a borrowed title, then either
 * halts through EndProgram or gives the title back.
 */
#include "shell/quit.h"

#include "platform/base/runtime_error.h"
#include "platform/core/console.h"
#include "platform/files/files.h"
#include "shell/app_variables.h"
#include "shell/start_directory.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/menus/confirm.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/short_string.h"

namespace velkarn::shell {

namespace {

[[noreturn]] void EndProgram() {
  if (toolkit::HelpAvailable) platform::MustCloseRecordFile(toolkit::HelpFile);
  ReturnToStartDirectory();
  // Colour and full-size window come first, because ClearWindow works with both.
  platform::CurrentColor = StartColor;
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::ClearWindow();
  platform::Halt(0);
}

}  // namespace

void RunQuit() {
  toolkit::BadBeep();
  // ActOnExecuteItem asks through the same Confirm, so the title must not stay "Quit?".
  const toolkit::String<30> kept_title = toolkit::ConfirmMenu->Title;
  toolkit::ConfirmMenu->Title = "Quit?";
  // skip is false whatever AutoMode says.
  if (toolkit::Confirm(/*default_yes=*/false, /*skip=*/false)) EndProgram();
  toolkit::ConfirmMenu->Title = kept_title;
}

}  // namespace velkarn::shell
