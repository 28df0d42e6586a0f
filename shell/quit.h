// The way out of the program through the Quit entry of the menu bar.
#pragma once

namespace velkarn::shell {

// Asks "Quit?" with "No " first. Yes closes the help file, returns to StartDirectory, clears
// the whole screen in StartColor and ends the program with status 0; No puts the confirmation
// box's own title back and returns.
void RunQuit();

}  // namespace velkarn::shell
