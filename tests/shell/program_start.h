// The program's start-up as far as its menus, without the report: toolkit, defaults, colour
// scheme, standard windows, the program's records and value lists, the toolkit's own menus.
// Shared by the tests and the benchmarks, so it needs no test framework.
#pragma once

#include <cstdint>

#include "shell/global_defaults.h"
#include "shell/menu_definitions.h"
#include "shell/value_lists.h"
#include "tests/support/fresh_start.h"
#include "toolkit/menus/toolkit_menus.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/standard_windows.h"

namespace velkarn::shell_test {

inline void StartProgram(std::uint8_t video_mode) {
  test_support::FreshStart(video_mode);
  toolkit::ClearPendingCommand();
  shell::SetGlobalDefaults();
  toolkit::DefineStandardWindows();
  shell::DefineMenus();
  shell::DefineValueLists();
  toolkit::SetUpToolkitMenus();
}

}  // namespace velkarn::shell_test
