/*
 * Resets the platform first, so that InitToolkit and the choice of colours work on the requested
 * display and not on an earlier run's.
 */
#include "tests/support/fresh_start.h"

#include "toolkit/screen/color_scheme.h"
#include "toolkit/toolkit_init.h"
#include "toolkit/virtual_start.h"

namespace velkarn::test_support {

void FreshProcess(std::uint8_t video_mode) { toolkit::StartOnVirtualBackend(video_mode); }

void FreshStart(std::uint8_t video_mode) {
  FreshProcess(video_mode);
  toolkit::InitToolkit();
  toolkit::ChooseColorScheme();
}

}  // namespace velkarn::test_support
