// The toolkit's two tones as the virtual back end records them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/virtual/virtual_backend.h"

namespace velkarn::test_support {

// What toolkit::BadBeep and toolkit::GoodBeep sound.
inline constexpr platform::virt::Tone BadBeepTone{200, 150};
inline constexpr platform::virt::Tone GoodBeepTone{700, 30};

// `count` Bad Beeps one after the other.
std::vector<platform::virt::Tone> BadBeeps(std::size_t count);

// How many tones have sounded since the reset; each of them must be a Bad Beep.
std::size_t CountBadBeeps();

}  // namespace velkarn::test_support
