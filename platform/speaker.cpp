/*
 * Passes tones and delays to the current back end, calling Present before a tone or a delay
 * starts, but not before StopTone.
 */
#include "platform/speaker.h"

#include "platform/backend.h"

namespace platform {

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

}  // namespace platform
