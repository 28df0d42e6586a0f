/// \file
/// What a back end writes when the program ends with a run-time error.
/// \ingroup base
#pragma once

#include <string>
#include <string_view>

#include "velkarn/platform/base/error_code.h"

namespace velkarn::platform {
/// \addtogroup base
/// @{

/// The line a back end writes for a run-time error, "Runtime error N: what" and a newline, with
/// N the error's exit status and the control bytes of `what` (a path, a system's error text)
/// escaped.
std::string RunTimeErrorReport(ErrorCode code, std::string_view what);

/// @}

}  // namespace velkarn::platform
