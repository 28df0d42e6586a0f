// The toolkit's start-up.
#pragma once

#include "toolkit/screen/key_set.h"

namespace toolkit {

// The keys of a typed number: Backspace, Enter, Esc, "+", "-", ".", "0" to "9" and "E". Offered
// to callers of WaitForKeyInSet.
extern KeySet NumberKeys;

// Runs once before anything else of the toolkit: fills NumberKeys, clears SuppressWindows,
// gives the screen colours white on blue until the colour scheme is chosen, and makes F1 show
// the help wherever the toolkit reads a key (HelpKeyAction is ShowHelp).
void InitToolkit();

}  // namespace toolkit
