/*
 * Holds the program's choices about its ending, whether Ctrl+C is a key and what runs last, and
 * lets no exception out of that action.
 */
#include "platform/terminal/program_end.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/terminal/program_end_action.h"
#include "platform/terminal/signal_handling.h"

namespace velkarn::platform::terminal {
namespace {

bool ctrl_c_as_key = false;
BeforeEndAction before_end;

}  // namespace

void SetCtrlCAsKey(bool as_key) { ctrl_c_as_key = as_key; }

bool CtrlCAsKey() { return ctrl_c_as_key; }

void SetBeforeEndAction(BeforeEndAction action) {
  before_end = std::move(action);
  // Tests before_end, since `action` has been moved from; an empty action switches the deferral
  // off again.
  SetEndingSignalsDeferred(static_cast<bool>(before_end));
}

void RunBeforeEndAction(int sig) {
  if (!before_end) return;
  try {
    before_end(sig);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  } catch (...) {
    std::fputs("unknown exception in the last action\n", stderr);
  }
}

}  // namespace velkarn::platform::terminal
