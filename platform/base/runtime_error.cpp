#include "platform/base/runtime_error.h"

#include <cstdlib>

#include "platform/base/backend.h"
#include "platform/text/control_escaping.h"

namespace platform {

void RunTimeError(ErrorCode code, std::string_view what) {
  CurrentBackend().Fail(code, what);
  std::abort();  // a back end's Fail never returns
}

void Halt(int status) {
  CurrentBackend().Exit(status);
  std::abort();  // a back end's Exit never returns
}

std::string RunTimeErrorReport(ErrorCode code, std::string_view what) {
  return "Runtime error " + std::to_string(ExitStatusOf(code)) + ": " + EscapeControls(what) + "\n";
}

}  // namespace platform
