// The people program apart from its start on the terminal (main.cpp), so that a test can run it
// on the virtual back end instead.
#pragma once

// Runs the program on the back end started, until the user leaves it.
void RunPeople();
