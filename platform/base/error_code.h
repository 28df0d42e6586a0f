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

/// The error codes of the file side and of the run-time errors, numbered as the PC numbers them.
enum class ErrorCode : int {
  None = 0,              ///< done, no error
  FileNotFound = 2,      ///< no file of that name
  PathNotFound = 3,      ///< a directory of the path does not exist
  AccessDenied = 5,      ///< the file system refused the access
  NoMoreFiles = 18,      ///< the directory search's own: nothing (more) matches
  DiskReadError = 100,   ///< also a short read
  DiskWriteError = 101,  ///< also a short write
  FileNotOpen = 103,     ///< the file is not open
  HeapOverflow = 203,    ///< the dynamic-memory pool is used up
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
