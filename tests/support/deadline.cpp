/*
 * Runs an action on the calling thread while a watchdog thread waits for word that it has
 * returned. Past the limit the watchdog signals the caller repeatedly, and after a grace period it
 * ends the process. The mutex guards `returned`, which ties the two threads together. The signal's
 * handler and mask are set before the watchdog starts and restored only after it is joined, so it
 * cannot signal a caller whose old settings are back.
 */
#include "tests/support/deadline.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace velkarn::test_support {
namespace {

// SIGURG is ignored by default, so one that arrives after its handler is gone does no harm.
constexpr int InterruptSignal = SIGURG;
constexpr std::chrono::seconds GracePeriod{5};
// One signal is not enough: it may arrive just before the action enters a blocking call, or the
// action may retry after EINTR.
constexpr std::chrono::milliseconds InterruptInterval{100};

// A handler has to be installed, even an empty one, because an ignored signal does not interrupt a
// blocked call.
void DoNothing(int) {}

}  // namespace

testing::AssertionResult ReturnsWithin(std::chrono::seconds limit,
                                       const std::function<void()>& action) {
  struct sigaction interrupt {};
  interrupt.sa_handler = DoNothing;  // without SA_RESTART: a blocked call returns EINTR
  sigemptyset(&interrupt.sa_mask);
  struct sigaction previous {};
  sigaction(InterruptSignal, &interrupt, &previous);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, InterruptSignal);
  sigset_t previous_mask;
  // If the caller had this signal blocked, it would stay pending and interrupt nothing.
  pthread_sigmask(SIG_UNBLOCK, &unblocked, &previous_mask);

  std::mutex mutex;
  std::condition_variable returned_changed;
  bool returned = false;
  bool overdue = false;
  const pthread_t caller = pthread_self();
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (returned_changed.wait_for(lock, limit, [&] { return returned; })) return;
    overdue = true;
    const auto give_up = std::chrono::steady_clock::now() + GracePeriod;
    while (!returned_changed.wait_for(lock, InterruptInterval, [&] { return returned; })) {
      if (std::chrono::steady_clock::now() >= give_up) {
        std::fprintf(stderr,
                     "a call that must not wait had not returned %lld s after its deadline of "
                     "%lld s, even when interrupted: ending the test\n",
                     static_cast<long long>(GracePeriod.count()),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        // Ends the process without running destructors or exit handlers, since the caller is still
        // stuck inside the action.
        _exit(1);
      }
      // Sent with the mutex held and `returned` still false, so the caller cannot have got past
      // finish() and its thread still exists.
      pthread_kill(caller, InterruptSignal);
    }
  });
  // Also when the action ends by an exception (a run-time error of the program under test).
  auto finish = [&] {
    {
      std::lock_guard lock(mutex);
      returned = true;
    }
    returned_changed.notify_one();
    watchdog.join();
    pthread_sigmask(SIG_SETMASK, &previous_mask, nullptr);
    sigaction(InterruptSignal, &previous, nullptr);
  };
  const auto start = std::chrono::steady_clock::now();
  try {
    action();
  } catch (...) {
    finish();
    // Read without the lock: the watchdog is its only writer and has been joined by finish().
    if (overdue) {
      ADD_FAILURE() << "a call that must not wait was still waiting at its deadline of "
                    << limit.count() << " s and, interrupted then, ended by an exception";
    }
    throw;
  }
  const auto took = std::chrono::steady_clock::now() - start;
  finish();

  if (!overdue) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "it was still waiting at its deadline of " << limit.count()
         << " s and returned only when interrupted, after "
         << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

}  // namespace velkarn::test_support
