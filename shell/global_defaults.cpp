/*
 * Gives the shell's variables and the toolkit's help and error globals their first values by plain
 * assignment, so it has to run before menus and value rows are built from them.
 */
#include "shell/global_defaults.h"

#include "platform/files/files.h"
#include "shell/app_variables.h"
#include "toolkit/help/error_box.h"
#include "toolkit/help/help_locator.h"
#include "toolkit/help/help_viewer.h"

namespace velkarn::shell {

void SetGlobalDefaults() {
  toolkit::HelpNumber = 1;
  toolkit::HelpFileName = "velkarn.hlp";
  toolkit::HelpPath.clear();

  toolkit::ErrorNumber = 0;
  toolkit::FillErrorMessages();

  StringVar = "Kestrova";
  MaskChoice = 1;
  RealVar1 = -46.3;
  RealVar2 = 0.00012;
  IntVar = 400;
  LongVar = 94236;
  AutoMode = false;
  // Option 2 is "Off", in step with AutoMode being false.
  AutoModeChoice = 2;
  SwitchChoice = 1;
  ForeChoice = 14;
  BackChoice = 0;
  SearchMask = "*.*";
  FilePath = platform::CurrentDirectory();
  SelectedFile.clear();
  SelectedFileName.clear();
  SpecialNum = 1000;
  // Copies SpecialNum, so it must follow that assignment.
  PickNum = SpecialNum;
  ProcInt = 79;
}

}  // namespace velkarn::shell
