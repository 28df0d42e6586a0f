#include "platform/runtime_error.h"

#include <cstdlib>

#include "platform/backend.h"
#include "platform/control_escaping.h"

namespace platform {

void RunTimeError(int code, std::string_view what) {
  if (code < 1 || code > 255) code = 255;
  CurrentBackend().Fail(code, what);
  std::abort();  // a back end's Fail never returns
}

void Halt(int status) {
  CurrentBackend().Exit(status);
  std::abort();  // a back end's Exit never returns
}

std::string RunTimeErrorReport(int code, std::string_view what) {
  return "Runtime error " + std::to_string(code) + ": " + EscapeControls(what) + "\n";
}

}  // namespace platform
