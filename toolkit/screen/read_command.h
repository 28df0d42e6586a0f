// The key decoder every interactive loop reads the keyboard through.
#pragma once

#include "toolkit/screen/key_command.h"

namespace toolkit {

// What F1 does wherever ReadCommand reads a key: InitToolkit makes it show the help for
// HelpNumber (ShowHelp). Empty before that, and F1 then comes back as cmdF1.
struct ReadCommandState {
  void (*HelpKeyAction)() = nullptr;
  friend bool operator==(const ReadCommandState&, const ReadCommandState&) = default;
};
extern ReadCommandState read_command_state;
inline auto& HelpKeyAction = read_command_state.HelpKeyAction;

// Reads one key and returns its command; `key` gets the key's character upper-cased ("a" to
// "z" only), or "*" for an extended key, and ExtendedKey says which it was. F1 runs
// HelpKeyAction and the next key is read instead, so cmdF1 never comes back while it is set.
KeyCommand ReadCommand(char& key);

}  // namespace toolkit
