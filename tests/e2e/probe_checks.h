// Running term_probe in a pseudo-terminal and checking the screen it shows.
#pragma once

#include <string>

#include "pty_session.h"

namespace e2e {

Launch ProbeLaunch(bool no_color = false);
// term_probe run by a shell that saves the terminal's modes before and after it and its exit
// status, in files "before", "after", "status" and "stderr" of `directory`.
Launch WrappedProbeLaunch(const std::string& directory);

// Every cell of the probe's pattern shows its character.
bool ShowsProbeText(const PtySession& session);
// The probe is up: pattern shown and the key line in place.
bool ProbeReady(const PtySession& session);
// The pid the probe shows, or -1.
int ProbePid(const PtySession& session);

// The ANSI colour number of a PC colour (0-15).
int AnsiColour(int pc_colour);

}  // namespace e2e
