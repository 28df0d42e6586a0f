// A program's fresh start on the virtual back end, as if in a new process: what an earlier run
// left in the platform or the toolkit is gone. Needs no test framework, so the fuzz targets and
// the benchmarks start the same way as the tests.
#pragma once

#include <cstdint>

namespace velkarn::test_support {

// The process as it begins: the virtual back end returned to its start with a display in
// `video_mode` (7 monochrome, 3 colour), and the toolkit's state as at program start, a help
// file left open closed. A program's own start-up (shell::RunStartUp) runs from here.
void FreshProcess(std::uint8_t video_mode);

// FreshProcess, then the toolkit's start-up that every program begins with: InitToolkit and the
// colour scheme of the display.
void FreshStart(std::uint8_t video_mode);

}  // namespace velkarn::test_support
