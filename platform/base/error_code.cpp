/*
 * Prints an error code as its number followed by its name in brackets, the name coming from a
 * switch over the enumerators.
 */
#include "platform/base/error_code.h"

#include <ostream>
#include <string_view>

namespace velkarn::platform {
namespace {

std::string_view NameOf(ErrorCode code) {
  switch (code) {
    // clang-format off
    case ErrorCode::None: return "None";
    case ErrorCode::FileNotFound: return "FileNotFound";
    case ErrorCode::PathNotFound: return "PathNotFound";
    case ErrorCode::AccessDenied: return "AccessDenied";
    case ErrorCode::NoMoreFiles: return "NoMoreFiles";
    case ErrorCode::DiskReadError: return "DiskReadError";
    case ErrorCode::DiskWriteError: return "DiskWriteError";
    case ErrorCode::FileNotOpen: return "FileNotOpen";
    case ErrorCode::HeapOverflow: return "HeapOverflow";
      // clang-format on
  }
  // Reached by a value cast from a number that has no enumerator: ErrorCode(4) prints as "4 (no
  // such code)".
  return "no such code";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, ErrorCode code) {
  return out << NumberOf(code) << " (" << NameOf(code) << ")";
}

}  // namespace velkarn::platform
