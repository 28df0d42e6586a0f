// The variables of the demonstration program: what its menus show and edit, and what the
// demonstration procedures read. They live for the whole run, in one record; SetGlobalDefaults
// gives them their start values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/directory_handle.h"
#include "toolkit/short_string.h"

namespace velkarn::shell {

struct AppVariables {
  // The directory every directory test and the way out return to: its full path at entry (for
  // messages) and the directory itself, held so that the way back does not depend on its name.
  // And the colour found at entry.
  std::string StartDirectory;
  platform::DirectoryHandle StartDirectoryHandle;
  std::uint8_t StartColor = 0;

  // The values of the Data Entry menu.
  toolkit::String<50> StringVar;
  double RealVar1 = 0;
  double RealVar2 = 0;
  std::int16_t IntVar = 0;
  std::int32_t LongVar = 0;
  std::uint8_t AutoModeChoice = 0;  // option number in AutoModeOptions: 1 "On", 2 "Off"
  bool AutoMode = false;            // AutoModeChoice is 1: Execute items run unconfirmed
  std::int32_t PickNum = 0;
  std::int32_t SpecialNum = 0;    // the value behind the numbers menu's "Set Special"
  std::uint8_t SwitchChoice = 0;  // option number in SwitchOptions

  // Start choices, never changed: the mask the Data Entry menu starts with (a MaskTable entry)
  // and the colour numbers whose names the Fg Color and Bg Color rows show at first.
  std::uint8_t MaskChoice = 0;
  std::uint8_t ForeChoice = 0;
  std::uint8_t BackChoice = 0;

  // The values of the File Select menu. FilePath holds any path the system reports, as the file
  // system spells it; SearchMask and SelectedFile are screen text. SelectedFileName is the file
  // SelectedFile shows, in full and as the file system spells it.
  std::string FilePath;
  toolkit::String<12> SearchMask;
  toolkit::String<12> SelectedFile;
  std::string SelectedFileName;

  // The integer the second demonstration procedure reads.
  std::int16_t ProcInt = 0;

  // Copies taken before File Path is edited, so a directory that cannot be entered is undone.
  std::string PathBackup;
  toolkit::String<50> PathTextBackup;

  // Result codes of the main loop's edits and of the file picker; not examined.
  std::int16_t EditStatus = 0;
  std::uint8_t PickStatus = 0;
};

extern AppVariables app_variables;

// The names the program's code uses, each bound to its field of app_variables.
inline constinit std::string& StartDirectory = app_variables.StartDirectory;
inline constinit platform::DirectoryHandle& StartDirectoryHandle =
    app_variables.StartDirectoryHandle;
inline constinit std::uint8_t& StartColor = app_variables.StartColor;

inline constinit toolkit::String<50>& StringVar = app_variables.StringVar;
inline constinit double& RealVar1 = app_variables.RealVar1;
inline constinit double& RealVar2 = app_variables.RealVar2;
inline constinit std::int16_t& IntVar = app_variables.IntVar;
inline constinit std::int32_t& LongVar = app_variables.LongVar;
inline constinit std::uint8_t& AutoModeChoice = app_variables.AutoModeChoice;
inline constinit bool& AutoMode = app_variables.AutoMode;
inline constinit std::int32_t& PickNum = app_variables.PickNum;
inline constinit std::int32_t& SpecialNum = app_variables.SpecialNum;
inline constinit std::uint8_t& SwitchChoice = app_variables.SwitchChoice;

inline constinit std::uint8_t& MaskChoice = app_variables.MaskChoice;
inline constinit std::uint8_t& ForeChoice = app_variables.ForeChoice;
inline constinit std::uint8_t& BackChoice = app_variables.BackChoice;

inline constinit std::string& FilePath = app_variables.FilePath;
inline constinit toolkit::String<12>& SearchMask = app_variables.SearchMask;
inline constinit toolkit::String<12>& SelectedFile = app_variables.SelectedFile;
inline constinit std::string& SelectedFileName = app_variables.SelectedFileName;

inline constinit std::int16_t& ProcInt = app_variables.ProcInt;

inline constinit std::string& PathBackup = app_variables.PathBackup;
inline constinit toolkit::String<50>& PathTextBackup = app_variables.PathTextBackup;

inline constinit std::int16_t& EditStatus = app_variables.EditStatus;
inline constinit std::uint8_t& PickStatus = app_variables.PickStatus;

}  // namespace velkarn::shell
