// Ending the program: normally with an exit status, or as a run-time error whose number is the
// exit status. Both give the terminal back first.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Run-time error numbers, after the PC's numbering where it has one.
namespace rte {
inline constexpr int FileNotFound = 2, PathNotFound = 3, AccessDenied = 5, DiskReadError = 100,
                     DiskWriteError = 101, FileNotOpen = 103, HeapOverflow = 203;
}

// Reports "Runtime error N" and what failed on standard error, then ends with status N.
[[noreturn]] void RunTimeError(int code, std::string_view what);
[[noreturn]] void Halt(int status);

// The line a back end writes for a run-time error, "Runtime error N: what" and a newline, with
// the control bytes of `what` (a path, a system's error text) escaped.
std::string RunTimeErrorReport(int code, std::string_view what);

}  // namespace platform
