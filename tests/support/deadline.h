// A deadline of the test's own for code that must never wait (an open() of a FIFO that nobody
// writes to): it fails within seconds, with its own message, instead of hanging until the
// test runner's timeout ends the whole test program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace velkarn::test_support {

// Long enough for any call that does not wait, under the sanitizers on a loaded machine.
inline constexpr std::chrono::seconds NoWaitDeadline{5};

// Runs `action` on this thread and succeeds when it returns within `limit`. Past the limit the
// thread is interrupted by a signal whose handler does nothing, again and again, so that a
// blocked system call returns (EINTR) and the test goes on to fail; when even that does not end
// the wait within a few seconds more, the process ends with a message and status 1.
testing::AssertionResult ReturnsWithin(std::chrono::seconds limit,
                                       const std::function<void()>& action);

}  // namespace velkarn::test_support
