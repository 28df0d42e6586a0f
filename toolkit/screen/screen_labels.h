// Key names as the screen shows them ("<Enter>", "F1-Help"): a click on one acts as its key.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/keyboard.h"
#include "toolkit/screen/mouse_gestures.h"

namespace velkarn::toolkit {

// The character in screen cell (x, y), 1-based, as the cell memory holds it.
std::uint8_t ScreenCharAt(int x, int y);

// Whether the cells of the gesture's row spell `label` (letters in either case) over a stretch
// that holds the gesture's cell.
bool ClickOnLabel(const MouseGesture& gesture, std::string_view label);

// The key whose name a click hits on the status line, the screen's last row: "<Esc>-Cancel"
// is Esc, "F1-Help" F1 and "F10-Main Menu" F10; nothing for any other gesture.
std::optional<platform::PcKey> StatusLineKey(const MouseGesture& gesture);

// Whether a click hits the name of ordinary key `key` where the screen shows it: "<Enter>" for
// Enter, "<Esc>" for Esc, "<N>" for N and so on for the other printable keys, or the status
// line's name of that key.
bool ClickOnKeyName(const MouseGesture& gesture, std::uint8_t key);

}  // namespace velkarn::toolkit
