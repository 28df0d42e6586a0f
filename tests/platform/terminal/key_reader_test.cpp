// The key reader on a pipe standing for the terminal: keys typed ahead past the queue's bound
// are dropped with one event for each read that dropped any, and Ctrl+C still ends the wait.
#include "platform/terminal/key_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform::terminal {

void PrintTo(InputEvent event, std::ostream* os) {
  static constexpr const char* Names[] = {"KeyReady", "Signal", "TimeUp", "Break", "Overflow",
                                          "EndOfInput"};
  *os << Names[static_cast<int>(event)];
}

namespace {

// Long enough for any read of a pipe to come back, so a wait never ends by the clock first.
constexpr std::uint64_t Patience = 5000;

class KeyReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(fds_), 0);
    ASSERT_EQ(fcntl(fds_[0], F_SETFL, O_NONBLOCK), 0);
    reader_.emplace(fds_[0], DefaultEscDelayMs);
  }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  InputEvent Wait(bool stop_at_key) {
    return reader_->Wait(MonotonicMs() + Patience, stop_at_key);
  }
  int Queued() {
    int count = 0;
    for (; reader_->HasKey(); reader_->PopKey()) ++count;
    return count;
  }
  bool PipeEmpty() {
    char byte;
    return read(fds_[0], &byte, 1) < 0 && errno == EAGAIN;
  }

  int fds_[2] = {-1, -1};
  std::optional<KeyReader> reader_;
};

TEST_F(KeyReaderTest, APasteIntoTheQueueKeepsItsBoundAndReportsTheDropOnce) {
  Type(std::string(100, 'z'));
  EXPECT_EQ(Wait(true), InputEvent::Overflow);
  EXPECT_EQ(Wait(true), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopKey(), CharKey('z'));
  EXPECT_EQ(Queued(), static_cast<int>(KeyQueueCapacity) - 1);
  EXPECT_TRUE(PipeEmpty());
}

TEST_F(KeyReaderTest, EachReadThatDropsKeysIsReportedAndKeysFitAgainOnceTaken) {
  Type(std::string(15, 'a'));
  EXPECT_EQ(Wait(true), InputEvent::KeyReady);
  Type("b");
  EXPECT_EQ(Wait(false), InputEvent::Overflow);
  Type("\x1b[A\x1b[B");
  EXPECT_EQ(Wait(false), InputEvent::Overflow);
  EXPECT_EQ(reader_->PopKey(), CharKey('a'));
  Type("\x1b[C\x1b[D");
  EXPECT_EQ(Wait(false), InputEvent::Overflow);
  EXPECT_EQ(Queued(), static_cast<int>(KeyQueueCapacity));
  Type("c");
  EXPECT_EQ(Wait(true), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopKey(), CharKey('c'));
}

TEST_F(KeyReaderTest, CtrlCEndsTheWaitBehindAFullQueue) {
  Type(std::string(100, 'z'));
  EXPECT_EQ(Wait(false), InputEvent::Overflow);
  Type("\x03");
  EXPECT_EQ(Wait(false), InputEvent::Break);
  Type(std::string(100, 'z') + "\x03");
  EXPECT_EQ(Wait(false), InputEvent::Break);
}

TEST_F(KeyReaderTest, KeysDiscardedAnywayAreNotReportedAsDropped) {
  reader_->SetDiscarding(true);
  Type(std::string(100, 'z'));
  EXPECT_EQ(reader_->Wait(MonotonicMs() + 200, false), InputEvent::TimeUp);
  EXPECT_TRUE(PipeEmpty());
  EXPECT_FALSE(reader_->HasKey());
}

}  // namespace
}  // namespace platform::terminal
