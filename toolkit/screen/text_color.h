/// \file
/// The toolkit's entry points for the current text colour. CurrentColor is the console's
/// attribute (bits 0-3 foreground, 4-6 background, 7 blink); nothing else holds a copy of it.
/// \ingroup screen
#pragma once

#include <cstdint>

#include "velkarn/platform/core/console.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

using platform::CurrentColor;

/// Foreground c; a c above 15 is c mod 16 blinking. The background stays.
void SetForeground(std::uint8_t c);
/// Background c mod 8; foreground and blink stay.
void SetBackground(std::uint8_t c);

/// @}

}  // namespace velkarn::toolkit
