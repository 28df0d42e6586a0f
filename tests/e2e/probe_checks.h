// Running term_probe in a pseudo-terminal and checking the screen it shows.
#pragma once

#include <string>
#include <vector>

#include "tests/support/e2e/pty_session.h"

namespace velkarn::e2e {

Launch ProbeLaunch(bool no_color = false);
// term_probe with its standard error in the file "stderr" of `directory`. The shell that sends
// it there becomes the probe, so the session's child is the probe itself and its wait status
// tells an exit status from a death by a signal.
Launch ProbeWithStderrInFile(const std::string& directory,
                             const std::vector<std::string>& arguments = {});

// Where the probe's 80 x 25 screen stands on the terminal: the columns and rows before it.
struct ScreenOrigin {
  int left = 0, top = 0;
};

// Every cell of the probe's pattern shows its character.
bool ShowsProbeText(const PtySession& session, ScreenOrigin origin = {});
// The probe is up: pattern shown and the key line in place.
bool ProbeReady(const PtySession& session, ScreenOrigin origin = {});
// The pid the probe shows, or -1.
int ProbePid(const PtySession& session, ScreenOrigin origin = {});
// Row y (1-based) of the probe's screen, trailing blanks removed.
std::string ScreenRowText(const PtySession& session, int y, ScreenOrigin origin = {});

// The ANSI colour number of a PC colour (0-15).
int AnsiColour(int pc_colour);

}  // namespace velkarn::e2e
