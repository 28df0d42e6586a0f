#include "platform/terminal/signal_handling.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/ending_signals.h"
#include "platform/terminal/tty_mode.h"
#include "platform/text/control_escaping.h"

namespace velkarn::platform::terminal {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free);

// Everything a handler touches is plain static storage that is never freed.
int restore_fd = -1;
std::array<char, 512> restore_bytes{};
std::size_t restore_length = 0;
std::atomic<bool> terminal_set_up{false};

// Standard error while held: the file that takes it and the terminal it is given back to.
int held_stderr_fd = -1;
int real_stderr_fd = -1;
std::atomic<bool> stderr_held{false};

int wake_pipe[2] = {-1, -1};
volatile std::sig_atomic_t resize_pending = 0;
volatile std::sig_atomic_t continue_pending = 0;
bool stop_signal_handled = false;

// An ending signal taken by the program: noted here for it to run its last action, unless one
// was noted already or the ending has begun, when it ends the program at once.
std::atomic<bool> ending_signals_deferred{false};
std::atomic<bool> ending_begun{false};
volatile std::sig_atomic_t noted_ending_signal = 0;
static_assert(std::atomic<bool>::is_always_lock_free);

struct sigaction previous_action[NSIG];

alignas(16) char alternate_stack[64 * 1024];

void WriteFully(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void Wake() {
  int saved_errno = errno;
  if (wake_pipe[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(wake_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

bool IsDeferrable(int sig) { return sig == SIGHUP || sig == SIGINT || sig == SIGTERM; }

// Puts standard error back on the terminal and writes out what it held. Async-signal-safe.
void ReleaseStandardError() {
  if (!stderr_held.exchange(false)) return;
  dup2(real_stderr_fd, STDERR_FILENO);
  lseek(held_stderr_fd, 0, SEEK_SET);
  char chunk[4096];
  for (;;) {
    const ssize_t count = read(held_stderr_fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    WriteFully(STDERR_FILENO, chunk, static_cast<std::size_t>(count));
  }
  [[maybe_unused]] int ignored = ftruncate(held_stderr_fd, 0);
  lseek(held_stderr_fd, 0, SEEK_SET);
}

void OnTerminationSignal(int sig) {
  if (IsDeferrable(sig) && ending_signals_deferred.load() && !ending_begun.load() &&
      noted_ending_signal == 0) {
    noted_ending_signal = sig;
    Wake();
    return;
  }
  RestoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered, with its default action, as soon as this handler returns
}

void OnCrashSignal(int sig, siginfo_t* info, void*) {
  RestoreTerminal();
  sigaction(sig, &previous_action[sig], nullptr);
  // A fault raised by the hardware happens again when the handler returns and then reaches the
  // previous handler; a signal that was sent has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(sig);
}

void OnStopSignal(int) {
  int saved_errno = errno;
  RestoreTerminal();
  // The signal raised again with its default action, held back by this handler's mask until
  // it is let through here; the process stops there and goes on when continued.
  struct sigaction plain {
  }, ours{};
  plain.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &plain, &ours);
  raise(SIGTSTP);
  sigset_t stop, held;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &stop, &held);
  pthread_sigmask(SIG_SETMASK, &held, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  continue_pending = 1;
  Wake();
  errno = saved_errno;
}

void OnContinueSignal(int) {
  continue_pending = 1;
  Wake();
}

void OnResizeSignal(int) {
  resize_pending = 1;
  Wake();
}

void RestoreAtExit() { RestoreTerminal(); }

void Install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  sigaction(sig, &action, &previous_action[sig]);
}

void InstallCrashHandler(int sig) {
  struct sigaction action {};
  action.sa_sigaction = OnCrashSignal;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigaction(sig, &action, &previous_action[sig]);
}

bool IsIgnored(int sig) {
  struct sigaction current {};
  sigaction(sig, nullptr, &current);
  return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
}

// A signal ignored at start stays ignored. Apart from the four that end a session (hang-up,
// interrupt, quit, terminate), which always give the terminal back, one that already has a
// handler (a profiler's SIGPROF, say) keeps it.
bool HasDefaultAction(int sig) {
  struct sigaction current {};
  sigaction(sig, nullptr, &current);
  return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
}

// A crash by stack overflow can only be handled on a stack of its own.
void EnsureAlternateStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  stack_t own{};
  own.ss_sp = alternate_stack;
  own.ss_size = sizeof alternate_stack;
  sigaltstack(&own, nullptr);
}

bool MakeWakePipe() {
  if (pipe(wake_pipe) != 0) return false;
  for (int fd : wake_pipe) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  return true;
}

}  // namespace

void SetRestoreBytes(int out_fd, std::string_view bytes) {
  restore_fd = out_fd;
  restore_length = std::min(bytes.size(), restore_bytes.size());
  std::memcpy(restore_bytes.data(), bytes.data(), restore_length);
}

void MarkTerminalSetUp() { terminal_set_up.store(true); }

void RestoreTerminal() {
  // A signal that comes meanwhile waits until the terminal is back: its handler would find
  // nothing left to do and end the program half-way through.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  if (terminal_set_up.exchange(false)) {
    int saved_errno = errno;
    if (restore_fd >= 0) WriteFully(restore_fd, restore_bytes.data(), restore_length);
    RestoreSavedMode();
    ReleaseStandardError();
    errno = saved_errno;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void HoldStandardError() {
  if (stderr_held.load() || !isatty(STDERR_FILENO)) return;
  if (held_stderr_fd < 0) held_stderr_fd = memfd_create("held standard error", MFD_CLOEXEC);
  if (real_stderr_fd < 0) real_stderr_fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (held_stderr_fd < 0 || real_stderr_fd < 0) return;  // then it stays on the terminal
  std::fflush(stderr);
  // Held only once the terminal is known to be set up, so a restore always gives it back.
  if (!terminal_set_up.load()) return;
  if (dup2(held_stderr_fd, STDERR_FILENO) < 0) return;
  stderr_held.store(true);
}

bool InstallSignalHandling(std::string& why) {
  if (wake_pipe[0] >= 0) return true;
  if (!MakeWakePipe()) {
    why = "cannot create a pipe: " + EscapeControls(std::strerror(errno));
    return false;
  }
  EnsureAlternateStack();
  std::atexit(RestoreAtExit);
  for (int sig : TerminationSignals) {
    const bool ends_the_session =
        sig == SIGHUP || sig == SIGINT || sig == SIGQUIT || sig == SIGTERM;
    if (ends_the_session ? !IsIgnored(sig) : HasDefaultAction(sig)) {
      Install(sig, OnTerminationSignal);
    }
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    if (HasDefaultAction(sig)) Install(sig, OnTerminationSignal);
  }
  for (int sig : CrashSignals) InstallCrashHandler(sig);
  stop_signal_handled = !IsIgnored(SIGTSTP);
  if (stop_signal_handled) Install(SIGTSTP, OnStopSignal);
  Install(SIGCONT, OnContinueSignal);
  Install(SIGWINCH, OnResizeSignal);
  return true;
}

void SetEndingSignalsDeferred(bool deferred) { ending_signals_deferred.store(deferred); }

int TakeEndingSignal() {
  const int sig = noted_ending_signal;
  if (sig != 0) {
    ending_begun.store(true);
    noted_ending_signal = 0;
  }
  return sig;
}

void BeginEnding() { ending_begun.store(true); }

void EndBySignal(int sig) {
  RestoreTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + sig);  // not reached: the signal ends the program where it is let through
}

bool StopSignalHandled() { return stop_signal_handled; }

void SuspendProcessGroup() { kill(0, SIGTSTP); }

int WakeFd() { return wake_pipe[0]; }

SignalEvents TakeSignalEvents() {
  if (wake_pipe[0] >= 0) {
    char drain[64];
    while (read(wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  SignalEvents events;
  if (resize_pending) {
    resize_pending = 0;
    events.resized = true;
  }
  if (continue_pending) {
    continue_pending = 0;
    events.continued = true;
  }
  return events;
}

StopSignalBlock::StopSignalBlock() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_BLOCK, &stop, &previous_);
}

StopSignalBlock::~StopSignalBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace velkarn::platform::terminal
