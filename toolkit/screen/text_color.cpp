/*
 * Passes both colour changes straight on to the console's text attribute.
 */
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

void SetForeground(std::uint8_t c) { platform::SetTextForeground(c); }

void SetBackground(std::uint8_t c) { platform::SetTextBackground(c); }

}  // namespace velkarn::toolkit
