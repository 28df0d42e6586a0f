/// \file
/// The toolkit's start-up.
/// \ingroup screen
#pragma once

#include "velkarn/toolkit/screen/key_set.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState: the
/// names below refer into it, and ResetToolkitGlobals resets it with the rest.
struct ToolkitInitState {
  KeySet NumberKeys;  ///< what NumberKeys refers to
  /// Equal when every field is equal.
  friend bool operator==(const ToolkitInitState&, const ToolkitInitState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern ToolkitInitState& toolkit_init_state;

/// The keys of a typed number: Backspace, Enter, Esc, "+", "-", ".", "0" to "9" and "E". Offered
/// to callers of WaitForKeyInSet.
extern KeySet& NumberKeys;

/// Runs once before anything else of the toolkit: fills NumberKeys, clears SuppressWindows,
/// gives the screen colours white on blue until the colour scheme is chosen, and makes F1 show
/// the help wherever the toolkit reads a key (HelpKeyAction is ShowHelp).
void InitToolkit();

/// @}

}  // namespace velkarn::toolkit
