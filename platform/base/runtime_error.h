/// \file
/// Ending the program: normally with an exit status, or as a run-time error whose number is the
/// exit status. Both give the terminal back first.
/// \ingroup base
#pragma once

#include <string_view>

#include "velkarn/platform/base/error_code.h"

namespace velkarn::platform {
/// \addtogroup base
/// @{

/// Reports "Runtime error N" and what failed on standard error, then ends with status N
/// (N is ExitStatusOf(code)).
[[noreturn]] void RunTimeError(ErrorCode code, std::string_view what);
/// Ends the program normally with exit `status`, through the back end (the terminal given back
/// first).
[[noreturn]] void Halt(int status);

/// @}

}  // namespace velkarn::platform
