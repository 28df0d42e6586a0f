// Signals during a terminal session: every way out gives the terminal back (with async-signal-safe
// calls only), a stop from outside gives it back before stopping, and resizes and continues wake
// the key reader through a pipe instead of reaching the program.
#pragma once

#include <csignal>
#include <string>
#include <string_view>

namespace velkarn::platform::terminal {

// The bytes that give the screen back (see RestoreBytes) and the descriptor they go to. Kept
// in a fixed buffer so a signal handler can write them.
void SetRestoreBytes(int out_fd, std::string_view bytes);
// The terminal is in the session's modes again: the next RestoreTerminal has work to do.
void MarkTerminalSetUp();
// While the screen is up, what the program writes on standard error (when that is a terminal)
// would be drawn over the screen and then lost with it: from here until the next
// RestoreTerminal it goes to a file of its own instead, and is written out after the restore.
void HoldStandardError();
// Writes the restore bytes and puts the saved terminal modes back, then writes out standard
// error held meanwhile, once per MarkTerminalSetUp; further calls do nothing.
// Async-signal-safe.
void RestoreTerminal();

// Handlers for every signal whose default action ends the process: the crash signals restore,
// then go on to the previous handler; all others (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
// SIGUSR1, the real-time signals, ...) restore, then end the program by that signal with its
// default action. Such a signal ignored at start stays ignored; one with a handler of its own
// keeps it, except SIGINT, SIGTERM, SIGHUP and SIGQUIT, which are always taken over. Also SIGTSTP
// (restore, then stop), SIGCONT and SIGWINCH (noted, wake pipe written), and restore at normal
// exit. Returns false with a reason when the wake pipe cannot be made.
//
// The stop is SIGTSTP's own default action, so the parent sees the process stopped by SIGTSTP;
// where the kernel lets no SIGTSTP stop it (its process group is orphaned: no shell is left to
// continue it) the program carries on. Either way it is then noted as continued.
bool InstallSignalHandling(std::string& why);

// While deferred, SIGINT, SIGTERM and SIGHUP do not end the program: the first is noted (and the
// wake pipe written) for the program to take with TakeEndingSignal and end by itself once its
// last action is done. A second one before that, or any once the ending has begun, ends the
// program at once as when not deferred.
void SetEndingSignalsDeferred(bool deferred);
// The ending signal noted, or 0; once one is returned (only once) the ending has begun.
int TakeEndingSignal();
// The ending has begun by another way (Ctrl+C read): ending signals from now on end at once.
void BeginEnding();
// Gives the terminal back and ends the program by `sig` with its default action.
[[noreturn]] void EndBySignal(int sig);

// Whether SIGTSTP stops the program as above: false when it was ignored at start.
bool StopSignalHandled();
// What a terminal does for its suspend character: SIGTSTP to the program's process group, so
// a script that started the program stops with it. Returns once the program goes on.
void SuspendProcessGroup();

// Readable while a resize or a continue waits to be taken.
int WakeFd();

struct SignalEvents {
  bool resized = false;
  bool continued = false;
};
// Empties the wake pipe and returns what happened since the last call.
SignalEvents TakeSignalEvents();

// Holds back SIGTSTP while a frame goes out, so a stop never splits one and a continue is
// always seen before the next frame.
class StopSignalBlock {
 public:
  StopSignalBlock();
  ~StopSignalBlock();
  StopSignalBlock(const StopSignalBlock&) = delete;
  StopSignalBlock& operator=(const StopSignalBlock&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace velkarn::platform::terminal
