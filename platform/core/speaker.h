/// \file
/// Speaker and time. The screen is presented before each of these waits or sounds.
/// \ingroup core
#pragma once

#include <cstdint>

namespace velkarn::platform {
/// \addtogroup core
/// @{

void StartTone(unsigned frequency_hz);
void StopTone();
void Delay(unsigned milliseconds);
/// The back end's clock in milliseconds (only differences mean anything); on the virtual back
/// end its fake clock, which only delays move.
std::uint64_t ClockMs();

/// @}

}  // namespace velkarn::platform
