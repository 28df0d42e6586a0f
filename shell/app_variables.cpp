#include "shell/app_variables.h"

namespace shell {

std::string StartDirectory;
platform::DirectoryHandle StartDirectoryHandle;
std::uint8_t StartColor = 0;

toolkit::String<50> StringVar;
double RealVar1 = 0;
double RealVar2 = 0;
std::int16_t IntVar = 0;
std::int32_t LongVar = 0;
std::uint8_t AutoModeChoice = 0;
bool AutoMode = false;
std::int32_t PickNum = 0;
std::int32_t SpecialNum = 0;
std::uint8_t SwitchChoice = 0;

std::uint8_t MaskChoice = 0;
std::uint8_t ForeChoice = 0;
std::uint8_t BackChoice = 0;

std::string FilePath;
toolkit::String<12> SearchMask;
toolkit::String<12> SelectedFile;
std::string SelectedFileName;

std::int16_t ProcInt = 0;

std::string PathBackup;
toolkit::String<50> PathTextBackup;

std::int16_t EditStatus = 0;
std::uint8_t PickStatus = 0;

}  // namespace shell
