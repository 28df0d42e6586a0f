/// \file
/// The real terminal as the platform's back end.
/// \ingroup terminal
#pragma once

#include <string>

#include "velkarn/platform/terminal/presenter_stats.h"

namespace velkarn::platform::terminal {
/// \addtogroup terminal
/// @{

/// Checks that standard input and output are a terminal whose type terminfo knows, sets it up
/// (raw mode, alternate screen, signal handling) and installs it as the back end. Returns false
/// with a one-line reason, touching nothing, when there is no usable terminal.
bool StartTerminal(std::string& why);

/// The running presenter's counters (zeros before StartTerminal).
PresenterStats TerminalStats();

/// @}

}  // namespace velkarn::platform::terminal
