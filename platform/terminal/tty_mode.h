// The terminal's line discipline: the modes found at start are saved once, raw mode is switched
// on for the session, and the saved modes are put back on the way out.
#pragma once

#include <optional>

namespace velkarn::platform::terminal {

// Saves the modes of `fd` for RestoreSavedMode. False when `fd` has no terminal modes.
bool SaveTerminalMode(int fd);
// The terminal's own suspend character (normally Ctrl+Z) in the saved modes; none where it is
// disabled or the modes send no signals for their characters.
std::optional<char> SavedSuspendCharacter();
// No echo, no line editing, no signal keys, no flow control, CR kept as CR, reads that block
// until one byte comes. Output processing is left as it was.
bool EnterRawMode();
// Puts the saved modes back. Async-signal-safe; harmless when nothing was saved or when
// called again.
void RestoreSavedMode();

}  // namespace velkarn::platform::terminal
