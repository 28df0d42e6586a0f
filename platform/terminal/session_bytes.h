// The bytes that take the user's screen at the start of a session and give it back at the end,
// whichever way it ends.
#pragma once

#include <string>

#include "platform/terminal/capabilities.h"
#include "platform/terminal/mouse_reports.h"

namespace velkarn::platform::terminal {

// The alternate screen entered, the line-drawing set made reachable and, with mouse_reports,
// mouse reports asked for; sent at the start and again on a continue after a stop, when
// anything may have changed the terminal meanwhile.
std::string SetUpBytes(const TerminalCapabilities& caps, bool mouse_reports);

// Mouse reports off (with mouse_reports; without it no mouse byte at all), attributes off, the
// normal character set back and the cursor shown; then the alternate screen
// left, or, on a terminal without one, the session's screen cleared with the cursor at the
// top-left, so the shell and any report start on a clean screen. Which set G1 holds is left as
// the set-up made it: that is what the terminal's own initialisation makes it too.
std::string RestoreBytes(const TerminalCapabilities& caps, bool mouse_reports);

}  // namespace velkarn::platform::terminal
