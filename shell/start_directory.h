// The directory the program started in, to which every directory test and the way out return.
#pragma once

namespace velkarn::shell {

// Takes the current directory as the start directory: its full path into StartDirectory, and
// a hold on the directory itself into StartDirectoryHandle.
void RememberStartDirectory();

// Makes the start directory current again, whatever its name has become. Where it has been
// deleted, a directory made since at its path (StartDirectory, as written) takes its place.
// One that may no longer be entered, or deleted with nothing at its path, ends the program
// with a run-time error.
void ReturnToStartDirectory();

}  // namespace velkarn::shell
