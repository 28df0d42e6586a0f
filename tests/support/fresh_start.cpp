#include "tests/support/fresh_start.h"

#include "platform/virtual/virtual_backend.h"
#include "toolkit/reset_toolkit_globals.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/toolkit_init.h"

namespace velkarn::test_support {

void FreshProcess(std::uint8_t video_mode) {
  platform::virt::Reset();
  platform::virt::SetVideoMode(video_mode);
  toolkit::ResetToolkitGlobals();
}

void FreshStart(std::uint8_t video_mode) {
  FreshProcess(video_mode);
  toolkit::InitToolkit();
  toolkit::ChooseColorScheme();
}

}  // namespace velkarn::test_support
