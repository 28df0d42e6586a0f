/*
 * Builds the report as text only; the number is the exit status, so None gives "Runtime error
 * 255".
 */
#include "platform/base/error_report.h"

#include "platform/text/control_escaping.h"

namespace velkarn::platform {

std::string RunTimeErrorReport(ErrorCode code, std::string_view what) {
  return "Runtime error " + std::to_string(ExitStatusOf(code)) + ": " + EscapeControls(what) + "\n";
}

}  // namespace velkarn::platform
