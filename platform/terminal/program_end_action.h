// The terminal back end's side of program_end.h.
#pragma once

namespace velkarn::platform::terminal {

// Runs the program's last action, if it has one, for ending signal `sig`. An exception it lets
// out is reported on standard error and ends it.
void RunBeforeEndAction(int sig);

}  // namespace velkarn::platform::terminal
