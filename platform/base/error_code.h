/// \file
/// The PC-style error codes of the file side and the run-time errors: one numbering, after the
/// PC's where it has one. The numbers are what the user sees ("Runtime error 3") and the exit
/// status of a run-time error.
/// \ingroup base
#pragma once

#include <iosfwd>

namespace velkarn::platform {
/// \addtogroup base
/// @{

enum class ErrorCode : int {
  None = 0,
  FileNotFound = 2,
  PathNotFound = 3,
  AccessDenied = 5,
  NoMoreFiles = 18,      ///< the directory search's own: nothing (more) matches
  DiskReadError = 100,   ///< also a short read
  DiskWriteError = 101,  ///< also a short write
  FileNotOpen = 103,
  HeapOverflow = 203,  ///< the dynamic-memory pool is used up
};

/// The code's number.
constexpr int NumberOf(ErrorCode code) { return static_cast<int>(code); }

/// The exit status a run-time error of this code ends the program with: its number, or 255 for
/// one that is no exit status (0 among them).
constexpr int ExitStatusOf(ErrorCode code) {
  const int number = NumberOf(code);
  return (number < 1 || number > 255) ? 255 : number;
}

/// The number and the name, e.g. "3 (PathNotFound)", for messages and test failures.
std::ostream& operator<<(std::ostream& out, ErrorCode code);

/// @}

}  // namespace velkarn::platform
