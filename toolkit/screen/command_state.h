// The state through which the decoder and the menus pass commands to one another.
#pragma once

#include <cstdint>

#include "toolkit/screen/key_command.h"

namespace toolkit {

// Everything this module keeps between calls; the names below refer into it, and
// ResetToolkitGlobals resets it whole.
struct CommandState {
  bool ExtendedKey = false;
  KeyCommand LastCommand = cmdNone;
  KeyCommand PendingCommand = cmdNone;
  std::uint8_t PendingBarEntry = 0;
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
// The menu-bar entry a click chose while a pull-down was open, 0 for none: the pull-down left
// with PendingCommand cmdRight, and the bar then opens this entry instead of the neighbour.
inline std::uint8_t& PendingBarEntry = command_state.PendingBarEntry;
// Set by F10 in a pull-down or pick list: every loop ends down to the main loop.
inline bool& BackToMain = command_state.BackToMain;

// PendingCommand and PendingBarEntry back to none.
void ClearPendingCommand();

}  // namespace toolkit
