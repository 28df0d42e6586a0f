#include "tests/support/deadline.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

namespace velkarn::test_support {
namespace {

constexpr std::chrono::seconds ShortDeadline{1};

class DeadlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "deadline_test_XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    directory_ = name;
    ASSERT_EQ(::mkfifo(Fifo().c_str(), 0600), 0);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  // A FIFO that nobody writes to: opening it for reading waits for a writer.
  std::string Fifo() const { return (directory_ / "lonely.fifo").string(); }

  std::filesystem::path directory_;
};

// A call that returns passes; one that waits in the kernel fails at the deadline and is
// interrupted, so that the test goes on.
TEST_F(DeadlineTest, ACallThatReturnsPassesAndOneThatWaitsIsInterruptedAndFails) {
  const struct {
    const char* what;
    int flags;  // of the open
    bool returns_in_time;
  } cases[] = {
      {"opening without waiting", O_RDONLY | O_NONBLOCK, true},
      {"opening and waiting for a writer", O_RDONLY, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int descriptor = -1;
    int error_number = 0;
    const auto start = std::chrono::steady_clock::now();
    const testing::AssertionResult result = ReturnsWithin(ShortDeadline, [&] {
      descriptor = ::open(Fifo().c_str(), c.flags);
      error_number = errno;
    });
    const auto took = std::chrono::steady_clock::now() - start;
    if (descriptor >= 0) ::close(descriptor);
    EXPECT_EQ(static_cast<bool>(result), c.returns_in_time) << result.message();
    if (c.returns_in_time) {
      EXPECT_GE(descriptor, 0);
    } else {
      EXPECT_EQ(descriptor, -1);
      EXPECT_EQ(error_number, EINTR);
      EXPECT_GE(took, ShortDeadline);
      EXPECT_NE(std::string(result.message()).find("still waiting at its deadline of 1 s"),
                std::string::npos)
          << result.message();
    }
  }
}

// A wait that goes on after every interruption ends the test program with a message.
TEST_F(DeadlineTest, AWaitThatOutlastsTheInterruptionsEndsTheProgram) {
  const std::string fifo = Fifo();
  EXPECT_EXIT(
      {
        (void)ReturnsWithin(ShortDeadline, [&] {
          while (::open(fifo.c_str(), O_RDONLY) < 0 && errno == EINTR) {
          }
        });
      },
      testing::ExitedWithCode(1), "had not returned 5 s after its deadline of 1 s");
}

}  // namespace
}  // namespace velkarn::test_support
