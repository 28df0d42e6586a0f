// The start values of the program's variables and of the toolkit globals they share.
#pragma once

namespace velkarn::shell {

// Help number 1 and the help file's name and path; no pending error and the texts of errors
// 1 to 3; then every variable of app_variables.h but StartDirectory, StartColor and the
// backups and status codes. FilePath becomes the current directory.
void SetGlobalDefaults();

}  // namespace velkarn::shell
