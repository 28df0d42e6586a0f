/// \file
/// Keyboard reads as the PC's BIOS gives them: an ordinary key is one byte, an extended key
/// (arrows, function keys, ...) a 0 byte followed by its scan code on the next read.
/// \ingroup core
#pragma once

#include <cstdint>

#include "velkarn/platform/base/mouse.h"
#include "velkarn/platform/base/pc_key.h"

namespace velkarn::platform {
/// \addtogroup core
/// @{

/// Blocking read of one byte of a key, BIOS-style. Presents the screen when it has to wait: keys
/// typed ahead are read without drawing the steps between them, since the next frame shows what
/// they changed together.
/// Mouse events that come before the key are dropped.
std::uint8_t ReadKey();

/// Blocking read of a key byte, as ReadKey gives it, or of a mouse event, whichever comes first:
/// true with `mouse` filled for a mouse event, false with `key` set for a key byte. The scan code
/// an extended key owes comes before anything else.
bool ReadKeyOrMouse(std::uint8_t& key, MouseEvent& mouse);

/// What a read with a time limit found.
enum class TimedRead : std::uint8_t { Key, Mouse, TimeOut };

/// ReadKeyOrMouse for at most `milliseconds`: Key with `key` set, Mouse with `mouse` filled, or
/// TimeOut when they pass with nothing typed or clicked. The scan code an extended key owes
/// comes at once.
TimedRead ReadKeyOrMouseWithin(unsigned milliseconds, std::uint8_t& key, MouseEvent& mouse);

/// Forgets a scan code still owed by an extended key (part of a reset).
void ResetKeyboard();

/// @}

}  // namespace velkarn::platform
