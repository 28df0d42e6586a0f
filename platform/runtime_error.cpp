#include "platform/runtime_error.h"

#include <cstdlib>

#include "platform/backend.h"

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

}  // namespace platform
