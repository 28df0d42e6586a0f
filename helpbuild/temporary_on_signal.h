// Removing helpbuild's temporary file when a signal ends the program: every signal whose
// default action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXFSZ
// from a write past the file size limit, the crash signals, the real-time signals, ...) removes
// the file named last by RemoveOnEndingSignal, then ends the program by that same signal with
// the action it had before: its default one, so the parent sees a death by that signal (a
// build with the sanitizers keeps their report of a crash). A signal that was ignored when the
// program started stays ignored (main ignores SIGPIPE).
#pragma once

#include <signal.h>

#include <string>

namespace velkarn::helpbuild {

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

}  // namespace velkarn::helpbuild
