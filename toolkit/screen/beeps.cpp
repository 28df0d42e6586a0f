/*
 * Each beep starts a tone, waits out its length and stops it, so the caller blocks until it ends.
 */
#include "toolkit/screen/beeps.h"

#include "platform/core/speaker.h"

namespace velkarn::toolkit {

namespace {

void Sound(unsigned frequency_hz, unsigned duration_ms) {
  platform::StartTone(frequency_hz);
  platform::Delay(duration_ms);
  platform::StopTone();
}

}  // namespace

void GoodBeep() { Sound(700, 30); }

void BadBeep() { Sound(200, 150); }

}  // namespace velkarn::toolkit
