// A tutorial step's program run from its start on the virtual back end, as a new process would,
// and its screen read back.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/keys.h"
#include <velkarn/toolkit/toolkit.h>

namespace velkarn::tutorial_test {

// Runs `program` on the keys of `script` (tests/support/keys.h: "{Down}", "{Esc}", text as it
// stands); true when it returned, false when it waits for one key more, its screen then the one
// of that moment.
inline bool RunScripted(void (*program)(), std::string_view script) {
  toolkit::StartOnVirtualBackend();
  test_support::PushKeyScript(script);
  try {
    program();
  } catch (const platform::virt::KeysExhausted&) {
    return false;
  }
  return true;
}

// Whether `text` stands anywhere on the screen.
inline bool OnScreen(std::string_view text) {
  return platform::virt::ScreenText().find(text) != std::string::npos;
}

}  // namespace velkarn::tutorial_test
