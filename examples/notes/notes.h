// The notes program apart from its start on the terminal (main.cpp), so that its tests can run
// it on the virtual back end.
#pragma once

// Runs the program on the back end started: a menu bar of File and Quit; File's pull-down
// holds New, which counts one more note on the last row, and About, which opens a window until
// Esc. Returns when Quit is chosen.
void RunNotes();
