// The state through which the decoder and the menus pass commands to one another.
#pragma once

#include "toolkit/screen/key_command.h"

namespace toolkit {

// Everything this module keeps between calls; the names below refer into it, and
// ResetToolkitGlobals resets it whole.
struct CommandState {
  bool ExtendedKey = false;
  KeyCommand LastCommand = cmdNone;
  KeyCommand PendingCommand = cmdNone;
  bool BackToMain = false;
  friend bool operator==(const CommandState&, const CommandState&) = default;
};
extern CommandState command_state;

// True when the key decoded last was an extended key.
inline bool& ExtendedKey = command_state.ExtendedKey;
// The command the menu bar, a pull-down or a pick list is handling at the moment.
inline KeyCommand& LastCommand = command_state.LastCommand;
// A command handed from one menu to the next; cmdNone for none.
inline KeyCommand& PendingCommand = command_state.PendingCommand;
// Set by F10 in a pull-down or pick list: every loop ends down to the main loop.
inline bool& BackToMain = command_state.BackToMain;

void ClearPendingCommand();

}  // namespace toolkit
