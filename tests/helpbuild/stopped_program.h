// A program run under ptrace until it enters a given system call, so a test can look at the
// file system at that exact point and send the program a signal there.
#pragma once

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace velkarn::helpbuild_test {

// The exit status of a child that could not be traced (ptrace refused here).
inline constexpr int CouldNotTrace = 125;

struct StoppedProgram {
  bool traced = false;   // false: ptrace is refused here, nothing was run
  bool reached = false;  // the program entered the system call
  int wait_status = 0;   // how it ended
  bool hung = false;     // it had not ended EndAtMostAfter the stop, and was killed
};

// How the signal reaches the stopped program: sent by kill(), or by the tracer as it lets the
// program go on, which the kernel delivers as a signal of its own (si_code SI_KERNEL), as it
// does some crash signals.
enum class Delivery { Kill, Tracer };

// How long a program has to end once it goes on from its stop.
inline constexpr std::chrono::seconds EndAtMostAfter{10};

// Starts `path` in the current directory with no arguments, standard streams on /dev/null,
// every signal at its default action and unblocked (`ignored`, when not 0, ignored), no core
// files, and the crash signals left to the program by the sanitizers of a test build, as a
// build without them leaves them. When it enters system call `syscall_number`, runs `at_stop`
// with the stopped program's process id, sends `signal` (when not 0) the way `delivery` says,
// and lets the program go on untraced to its end, or kills it when it hangs.
inline StoppedProgram RunStoppedAtSystemCall(const char* path, long syscall_number,
                                             const std::function<void(pid_t)>& at_stop, int signal,
                                             int ignored = 0, Delivery delivery = Delivery::Kill) {
  StoppedProgram run;
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    for (int stream = 0; stream <= 2; ++stream) ::dup2(null, stream);
    for (int number = 1; number < NSIG; ++number) ::signal(number, SIG_DFL);
    if (ignored != 0) ::signal(ignored, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    const char* const sanitizer_options = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(sanitizer_options ? sanitizer_options : "") +
                                ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(CouldNotTrace);
    ::execl(path, path, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFSTOPPED(status)) {  // ended before exec's stop: not traced
    run.wait_status = status;
    return run;
  }
  run.traced = true;
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int pass_on = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, pass_on);
    pass_on = 0;
    if (::waitpid(pid, &status, 0) != pid) return run;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      run.wait_status = status;
      return run;
    }
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      pass_on = WSTOPSIG(status);  // a signal of the program's own
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) continue;
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY ||
        static_cast<long>(info.entry.nr) != syscall_number) {
      continue;
    }
    run.reached = true;
    at_stop(pid);
    if (signal != 0 && delivery == Delivery::Kill) ::kill(pid, signal);
    const long injected = delivery == Delivery::Tracer ? signal : 0;
    ::ptrace(PTRACE_DETACH, pid, nullptr, injected);
    const auto deadline = std::chrono::steady_clock::now() + EndAtMostAfter;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        run.hung = true;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.wait_status = status;
    return run;
  }
}

}  // namespace velkarn::helpbuild_test
