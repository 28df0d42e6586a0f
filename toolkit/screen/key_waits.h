/// \file
/// Waiting for an expected key. These read raw key bytes, not commands: an extended key is two
/// reads, its 0 byte and its scan code.
/// A click on the name of an expected key where the screen shows it ("<Enter>", "<Esc>", "<N>",
/// in either case, or the status line's "<Esc>-Cancel") is that key; every other mouse event is
/// passed over without a beep.
/// \ingroup screen
#pragma once

#include "velkarn/toolkit/screen/key_set.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Reads keys until Enter; every other byte read gets a BadBeep.
void WaitForEnter();
/// Reads keys until Esc; every other byte read gets a BadBeep.
void WaitForEsc();
/// Reads keys, upper-cased, until one lies in `keys`, and gives it back in `key`. Any other key
/// gets a BadBeep; an extended key counts as character 255 (its scan code is read and dropped)
/// unless `keys` holds 0, which then comes back with the scan code still unread.
void WaitForKeyInSet(KeySet keys, char& key);

/// @}

}  // namespace velkarn::toolkit
