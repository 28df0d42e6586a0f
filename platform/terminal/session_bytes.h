// The bytes that take the user's screen at the start of a session and give it back at the end,
// whichever way it ends.
#pragma once

#include <string>

#include "platform/terminal/capabilities.h"

namespace platform::terminal {

// The alternate screen entered and the line-drawing set made reachable; sent at the start and
// again on a continue after a stop, when anything may have changed the terminal meanwhile.
std::string SetUpBytes(const TerminalCapabilities& caps);

// Attributes off, the normal character set back and the cursor shown; then the alternate screen
// left, or, on a terminal without one, the session's screen cleared with the cursor at the
// top-left, so the shell and any report start on a clean screen. Which set G1 holds is left as
// the set-up made it: that is what the terminal's own initialisation makes it too.
std::string RestoreBytes(const TerminalCapabilities& caps);

}  // namespace platform::terminal
