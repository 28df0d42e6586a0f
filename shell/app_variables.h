// The variables of the demonstration program: what its menus show and edit, and what the
// demonstration procedures read. They live for the whole run; SetGlobalDefaults gives them
// their start values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/directory_handle.h"
#include "toolkit/short_string.h"

namespace shell {

// The directory every directory test and the way out return to: its full path at entry (for
// messages) and the directory itself, held so that the way back does not depend on its name.
// And the colour found at entry.
extern std::string StartDirectory;
extern platform::DirectoryHandle StartDirectoryHandle;
extern std::uint8_t StartColor;

// The values of the Data Entry menu.
extern toolkit::String<50> StringVar;
extern double RealVar1;
extern double RealVar2;
extern std::int16_t IntVar;
extern std::int32_t LongVar;
extern std::uint8_t AutoModeChoice;  // option number in AutoModeOptions: 1 "On", 2 "Off"
extern bool AutoMode;                // AutoModeChoice is 1: Execute items run unconfirmed
extern std::int32_t PickNum;
extern std::int32_t SpecialNum;      // the value behind the numbers menu's "Set Special"
extern std::uint8_t SwitchChoice;    // option number in SwitchOptions

// Start choices, never changed: the mask the Data Entry menu starts with (a MaskTable entry)
// and the colour numbers whose names the Fg Color and Bg Color rows show at first.
extern std::uint8_t MaskChoice;
extern std::uint8_t ForeChoice;
extern std::uint8_t BackChoice;

// The values of the File Select menu. FilePath holds any path the system reports, as the file
// system spells it; SearchMask and SelectedFile are screen text. SelectedFileName is the file
// SelectedFile shows, in full and as the file system spells it.
extern std::string FilePath;
extern toolkit::String<12> SearchMask;
extern toolkit::String<12> SelectedFile;
extern std::string SelectedFileName;

// The integer the second demonstration procedure reads.
extern std::int16_t ProcInt;

// Copies taken before File Path is edited, so a directory that cannot be entered is undone.
extern std::string PathBackup;
extern toolkit::String<50> PathTextBackup;

// Result codes of the main loop's edits and of the file picker; not examined.
extern std::int16_t EditStatus;
extern std::uint8_t PickStatus;

}  // namespace shell
