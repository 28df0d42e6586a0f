// Removing helpbuild's temporary file when a signal ends the program: SIGINT, SIGTERM, SIGHUP
// and SIGXFSZ (a write past the file size limit) remove the file named last by
// RemoveOnEndingSignal, then end the program by that same signal with its default action, so
// the parent sees a death by that signal. A signal that was ignored when the program started
// stays ignored.
#pragma once

#include <signal.h>

#include <string>

namespace helpbuild {

// Installs the handlers; the program calls it once at its start.
void HandleEndingSignals();

// The signals above, held back while a temporary is created or renamed and the handlers are
// told about it, so that none arrives between the two.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// The file the handlers remove from now on (the path is copied).
void RemoveOnEndingSignal(const std::string& path);
// No file to remove any more.
void RemoveNothingOnEndingSignal();

}  // namespace helpbuild
