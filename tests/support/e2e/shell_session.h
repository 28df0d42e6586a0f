// demoshell and helpbuild started in a pseudo-terminal, each run in a directory of its own that
// already holds the help file, and checks of the cells they show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/e2e/pty_session.h"

namespace velkarn::e2e {

// Runs helpbuild in `directory` with standard input /dev/null; its wait status. Its output goes
// to `output` when given.
int RunHelpbuild(const std::string& directory, std::string* output = nullptr);

// demoshell run by a shell in `directory` that saves the terminal's modes before and after it,
// its exit status and the shell's directory afterwards, in files "before", "after", "status"
// and "where" of `directory`.
Launch DemoshellLaunch(const std::string& directory, bool no_color = false);

// The pid of the shell's child (demoshell), or -1 while there is none.
pid_t ChildPid(pid_t shell);
// The current directory of a running process.
std::string WorkingDirectory(pid_t pid);

// The PC colour number of a cell's foreground or background, -1 when it is not an indexed colour.
int ForegroundOf(const VTermScreenCell& cell);
int BackgroundOf(const VTermScreenCell& cell);

// `text` stands from column x of row y.
bool ShowsAt(const PtySession& session, int x, int y, std::string_view text);
// Every cell of columns x..x+width-1 of row y is in PC colours fore on back; a failure names the
// first cell that is not.
::testing::AssertionResult ColoursAt(const PtySession& session, int x, int y, int width, int fore,
                                     int back);

// Reads output until the program has written nothing for a while: what it drew in answer to the
// last key is then complete.
void Settle(PtySession& session);

// Sends Esc and waits longer than the delay after which a lone Esc counts as the key.
void SendEsc(PtySession& session);

}  // namespace velkarn::e2e
