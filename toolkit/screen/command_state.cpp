#include "toolkit/screen/command_state.h"

namespace toolkit {

void ClearPendingCommand() {
  PendingCommand = cmdNone;
  PendingBarEntry = 0;
}

}  // namespace toolkit
