/*
 * Passes sound and time calls to the current back end, presenting first so that a tone or pause
 * never accompanies an outdated screen.
 */
#include "platform/core/speaker.h"

#include "platform/base/backend.h"

namespace velkarn::platform {

void StartTone(unsigned frequency_hz) {
  Backend& backend = CurrentBackend();
  backend.Present();
  backend.StartTone(frequency_hz);
}

void StopTone() { CurrentBackend().StopTone(); }

void Delay(unsigned milliseconds) {
  Backend& backend = CurrentBackend();
  backend.Present();
  backend.Delay(milliseconds);
}

std::uint64_t ClockMs() { return CurrentBackend().NowMs(); }

}  // namespace velkarn::platform
