#include "platform/base/runtime_error.h"

#include <cstdlib>

#include "platform/base/backend.h"

namespace velkarn::platform {

void RunTimeError(ErrorCode code, std::string_view what) {
  CurrentBackend().Fail(code, what);
  std::abort();  // a back end's Fail never returns
}

void Halt(int status) {
  CurrentBackend().Exit(status);
  std::abort();  // a back end's Exit never returns
}

}  // namespace velkarn::platform
