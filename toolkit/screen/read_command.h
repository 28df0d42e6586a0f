// The key decoder every interactive loop reads the keyboard through.
#pragma once

#include "toolkit/screen/key_command.h"

namespace toolkit {

// Reads one key and returns its command; `key` gets the key's character upper-cased ("a" to
// "z" only), or "*" for an extended key, and ExtendedKey says which it was. F1 shows the help
// for HelpNumber and the next key is read instead, so cmdF1 never comes back.
KeyCommand ReadCommand(char& key);

}  // namespace toolkit
