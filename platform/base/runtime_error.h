// Ending the program: normally with an exit status, or as a run-time error whose number is the
// exit status. Both give the terminal back first.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/error_code.h"

namespace platform {

// Reports "Runtime error N" and what failed on standard error, then ends with status N
// (N is ExitStatusOf(code)).
[[noreturn]] void RunTimeError(ErrorCode code, std::string_view what);
[[noreturn]] void Halt(int status);

// The line a back end writes for a run-time error, "Runtime error N: what" and a newline, with
// N the error's exit status and the control bytes of `what` (a path, a system's error text)
// escaped.
std::string RunTimeErrorReport(ErrorCode code, std::string_view what);

}  // namespace platform
