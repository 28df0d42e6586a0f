// The bytes that give the user's screen back at the end of a session, whichever way it ends.
#pragma once

#include <string>

#include "platform/terminal/capabilities.h"

namespace platform::terminal {

// Attributes off and the cursor shown; then the alternate screen left, or, on a terminal
// without one, the session's screen cleared with the cursor at the top-left, so the shell and
// any report start on a clean screen.
std::string RestoreBytes(const TerminalCapabilities& caps);

}  // namespace platform::terminal
