#include "toolkit/screen/command_state.h"

namespace toolkit {

bool ExtendedKey = false;
KeyCommand LastCommand = cmdNone;
KeyCommand PendingCommand = cmdNone;
bool BackToMain = false;

void ClearPendingCommand() { PendingCommand = cmdNone; }

}  // namespace toolkit
