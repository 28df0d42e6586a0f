/// \file
/// Speaker and time. The screen is presented before each of these waits or sounds.
/// \ingroup core
#pragma once

#include <cstdint>

namespace velkarn::platform {
/// \addtogroup core
/// @{

/// Starts a tone of `frequency_hz` that sounds until StopTone; the screen is brought up to date
/// first.
void StartTone(unsigned frequency_hz);
/// Ends the tone sounding, if any.
void StopTone();
/// Waits `milliseconds`, the screen brought up to date first; a tone goes on meanwhile.
void Delay(unsigned milliseconds);
/// The back end's clock in milliseconds (only differences mean anything); on the virtual back
/// end its fake clock, which only delays move.
std::uint64_t ClockMs();

/// @}

}  // namespace velkarn::platform
