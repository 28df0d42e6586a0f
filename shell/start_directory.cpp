#include "shell/start_directory.h"

#include <string>

#include "platform/directory_handle.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "shell/app_variables.h"

namespace shell {

void RememberStartDirectory() {
  StartDirectory = platform::CurrentDirectory();
  // A current directory that cannot be held is found out on the way back.
  platform::HoldCurrentDirectory(StartDirectoryHandle);
}

void ReturnToStartDirectory() {
  if (const platform::ErrorCode code = platform::EnterHeldDirectory(StartDirectoryHandle);
      code != platform::ErrorCode::None) {
    std::string what = "cannot return to the start directory ";
    what.append(StartDirectory);
    platform::RunTimeError(code, what);
  }
}

}  // namespace shell
