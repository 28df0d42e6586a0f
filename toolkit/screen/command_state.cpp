#include "toolkit/screen/command_state.h"

namespace toolkit {

CommandState command_state;

void ClearPendingCommand() {
  PendingCommand = cmdNone;
  PendingBarEntry = 0;
}

}  // namespace toolkit
