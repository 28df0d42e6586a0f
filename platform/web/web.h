/// \file
/// The page as the platform's back end, in the WebAssembly build: the page's script draws the
/// cells, gives the keys and mouse events, plays the tones; delays and key waits give the page
/// its turn (the program's blocking reads are suspended by Asyncify, not turned into callbacks).
/// The script's side is web/page/backend_link.js.
/// \ingroup web
#pragma once

namespace velkarn::platform::web {
/// \addtogroup web
/// @{

/// Installs the page as the back end.
void StartWebBackend();

/// Ctrl+C on the page ends the program with status 130, as on the terminal, unless the program
/// takes it as a key (byte 03h), as platform/terminal/program_end.h's SetCtrlCAsKey says there.
/// Off at start.
void SetCtrlCAsKey(bool as_key);
/// Whether Ctrl+C is taken as a key (SetCtrlCAsKey).
bool CtrlCAsKey();

/// @}

}  // namespace velkarn::platform::web
