#include "shell/start_directory.h"

#include <string>

#include "platform/base/runtime_error.h"
#include "platform/files/directory_handle.h"
#include "platform/files/files.h"
#include "shell/app_variables.h"

namespace velkarn::shell {

void RememberStartDirectory() {
  StartDirectory = platform::CurrentDirectory();
  // A current directory that cannot be held is found out on the way back.
  platform::HoldCurrentDirectory(StartDirectoryHandle);
}

void ReturnToStartDirectory() {
  platform::ErrorCode code = platform::EnterHeldDirectory(StartDirectoryHandle);
  if (code == platform::ErrorCode::PathNotFound) {
    // The held directory is gone: one made since at its path takes its place, and is held
    // from now on.
    code = platform::EnterDirectoryAsWritten(StartDirectory);
    if (code == platform::ErrorCode::None) platform::HoldCurrentDirectory(StartDirectoryHandle);
  }
  if (code != platform::ErrorCode::None) {
    std::string what = "cannot return to the start directory ";
    what.append(StartDirectory);
    platform::RunTimeError(code, what);
  }
}

}  // namespace velkarn::shell
