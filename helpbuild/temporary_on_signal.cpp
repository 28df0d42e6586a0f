#include "helpbuild/temporary_on_signal.h"

#include <limits.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/base/ending_signals.h"

namespace velkarn::helpbuild {
namespace {

// Everything the handler reads is plain static storage, changed only while the ending signals
// are held. The path fits: the system made a file by that name, so it is shorter than PATH_MAX.
char path_to_remove[PATH_MAX];
volatile std::sig_atomic_t removal_armed = 0;
struct sigaction previous_action[NSIG];

template <class Each>
void ForEachEndingSignal(Each each) {
  for (int signal_number : platform::TerminationSignals) each(signal_number);
  for (int signal_number : platform::CrashSignals) each(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    each(signal_number);
  }
}

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&](int signal_number) { sigaddset(&set, signal_number); });
  return set;
}

bool IsIgnored(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

void RemoveAndEnd(int signal_number) {
  if (removal_armed != 0) ::unlink(path_to_remove);
  // Back to the action there was before: the default, or in a build with the sanitizers their
  // report of a crash. The signal is blocked while this handler runs, so the one raised here is
  // delivered by that action as soon as the handler returns, before a faulting instruction
  // could run again. (Whether a crash signal came from the instruction or was sent cannot be
  // told for sure: the kernel sends some of its own.)
  ::sigaction(signal_number, &previous_action[signal_number], nullptr);
  ::raise(signal_number);
}

}  // namespace

void HandleEndingSignals() {
  const sigset_t ending = EndingSignalSet();
  ForEachEndingSignal([&](int signal_number) {
    struct sigaction previous {};
    if (::sigaction(signal_number, nullptr, &previous) != 0 || IsIgnored(previous)) return;
    previous_action[signal_number] = previous;
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_mask = ending;
    ::sigaction(signal_number, &action, nullptr);
  });
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = EndingSignalSet();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void RemoveOnEndingSignal(const std::string& path) {
  EndingSignalsHeld held;
  if (path.size() >= sizeof path_to_remove) {
    removal_armed = 0;
    return;
  }
  std::memcpy(path_to_remove, path.c_str(), path.size() + 1);
  removal_armed = 1;
}

void RemoveNothingOnEndingSignal() {
  EndingSignalsHeld held;
  removal_armed = 0;
  path_to_remove[0] = '\0';
}

}  // namespace velkarn::helpbuild
