// Running term_probe in a pseudo-terminal and checking the screen it shows.
#pragma once

#include <string>
#include <vector>

#include "pty_session.h"

namespace e2e {

Launch ProbeLaunch(bool no_color = false);
// term_probe with its standard error in the file "stderr" of `directory`. The shell that sends
// it there becomes the probe, so the session's child is the probe itself and its wait status
// tells an exit status from a death by a signal.
Launch ProbeWithStderrInFile(const std::string& directory,
                             const std::vector<std::string>& arguments = {});

// Every cell of the probe's pattern shows its character.
bool ShowsProbeText(const PtySession& session);
// The probe is up: pattern shown and the key line in place.
bool ProbeReady(const PtySession& session);
// The pid the probe shows, or -1.
int ProbePid(const PtySession& session);

// The ANSI colour number of a PC colour (0-15).
int AnsiColour(int pc_colour);

}  // namespace e2e
