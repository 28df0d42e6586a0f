// Gives every global of the toolkit its value at program start, so that one process can run
// any number of start-ups (the tests do). The platform has a reset of its own.
#pragma once

namespace toolkit {

void ResetToolkitGlobals();

}  // namespace toolkit
