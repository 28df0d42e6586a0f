// Mouse reports on a real terminal: whether to ask for them, the bytes that turn them on and
// off, and where a report falls on the 80 x 25 screen.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/mouse.h"
#include "platform/core/key_decoder.h"
#include "platform/terminal/capabilities.h"

namespace velkarn::platform::terminal {

// Button-event tracking (presses, releases, drags with a button held, the wheel) reported in
// the SGR form; turned off in the opposite order.
inline constexpr std::string_view MouseReportsOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr std::string_view MouseReportsOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Whether a terminal of this type can report the mouse: its entry names a mouse key (kmous),
// or its type is one of the xterm-like families known to (xterm, screen, tmux, rxvt, foot,
// alacritty, kitty, ...). Never the Linux console (whose entry has kmous for a mouse server
// that does not speak these modes), a screen or tmux type made for it, or the DEC terminals.
bool TerminalReportsMouse(std::string_view term, bool has_key_mouse);
bool TerminalReportsMouse(const TerminalCapabilities& caps);

// VELKARN_NO_MOUSE set and not empty: the mouse is left alone.
inline constexpr const char* NoMouseVariable = "VELKARN_NO_MOUSE";
bool MouseTurnedOffByEnvironment();

// A report at the terminal's cell as a cell of the screen whose top-left cell stands `left`
// columns and `top` rows in (0-based); none when it falls outside the screen.
std::optional<MouseEvent> OnScreen(const TerminalMouseReport& report, int left, int top);

}  // namespace velkarn::platform::terminal
