/// \file
/// The state through which the decoder and the menus pass commands to one another.
/// \ingroup screen
#pragma once

#include <cstdint>

#include "velkarn/toolkit/screen/key_command.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct CommandState {
  bool ExtendedKey = false;             ///< what ExtendedKey refers to
  KeyCommand LastCommand = cmdNone;     ///< what LastCommand refers to
  KeyCommand PendingCommand = cmdNone;  ///< what PendingCommand refers to
  std::uint8_t PendingBarEntry = 0;     ///< what PendingBarEntry refers to
  bool BackToMain = false;              ///< what BackToMain refers to
  /// Equal when every field is equal.
  friend bool operator==(const CommandState&, const CommandState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern CommandState& command_state;

/// True when the key decoded last was an extended key.
extern bool& ExtendedKey;
/// The command the menu bar, a pull-down or a pick list is handling at the moment.
extern KeyCommand& LastCommand;
/// A command handed from one menu to the next; cmdNone for none.
extern KeyCommand& PendingCommand;
/// The menu-bar entry a click chose while a pull-down was open, 0 for none: the pull-down left
/// with PendingCommand cmdRight, and the bar then opens this entry instead of the neighbour.
extern std::uint8_t& PendingBarEntry;
/// Set by F10 in a pull-down or pick list: every loop ends down to the main loop.
extern bool& BackToMain;

/// PendingCommand and PendingBarEntry back to none.
void ClearPendingCommand();

/// @}

}  // namespace velkarn::toolkit
