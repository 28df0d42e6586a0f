// Speaker and time. The screen is presented before each of these waits or sounds.
#pragma once

namespace velkarn::platform {

void StartTone(unsigned frequency_hz);
void StopTone();
void Delay(unsigned milliseconds);

}  // namespace velkarn::platform
