// The state through which the decoder and the menus pass commands to one another.
#pragma once

#include "toolkit/screen/key_command.h"

namespace toolkit {

// True when the key decoded last was an extended key.
extern bool ExtendedKey;
// The command the menu bar, a pull-down or a pick list is handling at the moment.
extern KeyCommand LastCommand;
// A command handed from one menu to the next; cmdNone for none.
extern KeyCommand PendingCommand;
// Set by F10 in a pull-down or pick list: every loop ends down to the main loop.
extern bool BackToMain;

void ClearPendingCommand();

}  // namespace toolkit
