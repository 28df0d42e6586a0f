#include "helpbuild/temporary_on_signal.h"

#include <unistd.h>

#include <csignal>

namespace helpbuild {
namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

// Changed only while the ending signals are held, read by the handler.
std::string path_to_remove;
volatile std::sig_atomic_t removal_armed = 0;

sigset_t EndingSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : EndingSignals) sigaddset(&set, signal_number);
  return set;
}

extern "C" void RemoveAndEnd(int signal_number) {
  if (removal_armed != 0) ::unlink(path_to_remove.c_str());
  // The action is back at its default (SA_RESETHAND) and the signal is not blocked here
  // (SA_NODEFER), so this ends the program by it.
  ::raise(signal_number);
}

}  // namespace

void HandleEndingSignals() {
  for (int signal_number : EndingSignals) {
    struct sigaction previous {};
    if (::sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    action.sa_mask = EndingSignalSet();
    sigdelset(&action.sa_mask, signal_number);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    ::sigaction(signal_number, &action, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t set = EndingSignalSet();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void RemoveOnEndingSignal(const std::string& path) {
  EndingSignalsHeld held;
  path_to_remove = path;
  removal_armed = 1;
}

void RemoveNothingOnEndingSignal() {
  EndingSignalsHeld held;
  removal_armed = 0;
  path_to_remove.clear();
}

}  // namespace helpbuild
