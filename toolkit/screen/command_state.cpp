/*
 * Drops both fields together, so no clicked entry outlives its command.
 */
#include "toolkit/screen/command_state.h"

namespace velkarn::toolkit {

void ClearPendingCommand() {
  PendingCommand = cmdNone;
  PendingBarEntry = 0;
}

}  // namespace velkarn::toolkit
