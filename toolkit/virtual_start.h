/// \file
/// A program's start on the virtual back end instead of the terminal, for its tests: header-only,
/// so that a program on the terminal that includes it links no test back end. Link the toolkit and
/// platform_virtual.
/// \ingroup virtual
#pragma once

#include <cstdint>

#include "velkarn/platform/virtual/virtual_backend.h"
#include "velkarn/toolkit/reset_toolkit_globals.h"

namespace velkarn::toolkit {
/// \addtogroup virtual
/// @{

/// The process as a new one begins, on the virtual back end: it is installed with a display in
/// `video_mode` (3 colour, 7 monochrome) and returned to its start (a blank screen, no scripted
/// keys, an empty memory pool, the file side's defaults, the clock at 0), and the toolkit's state
/// is as at program start (the help file closed, no help number, nothing pending). The program's
/// own start-up (InitToolkit, ChooseColorScheme, ...) runs after it, as after StartTerminal.
///
/// Calling it again starts a second run in the same process that sees nothing of the first.
/// The records the first run took from the pool are gone with it: a program makes its own again,
/// and keeps nothing of its own from one run to the next that it does not reset itself. The
/// process's current directory is not reset.
inline void StartOnVirtualBackend(std::uint8_t video_mode = 3) {
  platform::virt::Reset();
  platform::virt::SetVideoMode(video_mode);
  ResetToolkitGlobals();
}

/// @}

}  // namespace velkarn::toolkit
