// The key reader on a pipe standing for the terminal: at a key read, keys typed ahead are taken
// as the queue empties; elsewhere those past the queue's bound are dropped with one event for
// each time any were; and Ctrl+C still ends the wait.
#include "platform/terminal/key_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

// While the program does something else (a delay, a tone), a paste fills the queue and the rest
// of it is dropped, reported once.
TEST_F(KeyReaderTest, APasteOutsideAKeyReadKeepsTheQueuesBoundAndReportsTheDropOnce) {
  Type(std::string(100, 'z'));
  EXPECT_EQ(Wait(false), InputEvent::Overflow);
  EXPECT_EQ(reader_->PopKey(), CharKey('z'));
  EXPECT_EQ(Queued(), static_cast<int>(KeyQueueCapacity) - 1);
  EXPECT_TRUE(PipeEmpty());
}

// At a key read, bytes are decoded only as far as the queue has room, so every key of a paste
// comes in order and none is dropped, whatever its length; a sequence cut where the room ended
// is still one key when its rest is decoded after the Esc delay.
TEST_F(KeyReaderTest, APasteAtAKeyReadIsTakenWholeAsTheQueueEmpties) {
  const std::string down = "\x1b[B";
  std::string downs;
  for (int i = 0; i < 201; ++i) downs += down;
  const struct {
    const char* name;
    std::string bytes;
    std::vector<PcKey> keys;
  } cases[] = {
      {"100 letters", std::string(100, 'z'), std::vector<PcKey>(100, CharKey('z'))},
      {"201 Down keys", downs, std::vector<PcKey>(201, ExtendedKey(scan::Down))},
      {"a letter, then Down keys", "a" + downs.substr(0, 60), [] {
         std::vector<PcKey> keys{CharKey('a')};
         keys.insert(keys.end(), 20, ExtendedKey(scan::Down));
         return keys;
       }()},
      {"two-byte characters", std::string(40, 'x').insert(0, [] {
         std::string accents;
         for (int i = 0; i < 30; ++i) accents += "\xc3\xa9";  // U+00E9, 82h in code page 437
         return accents;
       }()), [] {
         std::vector<PcKey> keys(30, CharKey(0x82));
         keys.insert(keys.end(), 40, CharKey('x'));
         return keys;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.bytes);
    std::vector<PcKey> taken;
    while (taken.size() < c.keys.size()) {
      const InputEvent event = Wait(true);
      ASSERT_EQ(event, InputEvent::KeyReady) << "after " << taken.size() << " keys";
      const bool first_keys = taken.empty();
      for (; reader_->HasKey(); taken.push_back(reader_->PopKey())) {}
      // Longer than the Esc delay, as a program busy with the keys it took may be.
      if (first_keys) usleep(3 * DefaultEscDelayMs * 1000);
    }
    EXPECT_EQ(taken, c.keys);
    EXPECT_EQ(reader_->Wait(MonotonicMs() + 50, true), InputEvent::TimeUp);
    EXPECT_TRUE(PipeEmpty());
  }
}

// Check is the key read's look at the terminal without waiting: the queue first, then the bytes
// already sent; a lone Esc is no key until its delay has passed.
TEST_F(KeyReaderTest, CheckSeesTheKeysAlreadySentWithoutWaiting) {
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);
  Type("\x1b[Bq");
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopKey(), ExtendedKey(scan::Down));
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopKey(), CharKey('q'));
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);
  Type("\x1b");
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);
  usleep(3 * DefaultEscDelayMs * 1000);
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopKey(), CharKey(27));
  Type(std::string(300, 'z') + "\x03");
  EXPECT_EQ(reader_->Check(), InputEvent::Break);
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
  // At a key read too, though the keys before it would still fit in the queue one by one.
  Queued();
  Type(std::string(300, 'z') + "\x03");
  EXPECT_EQ(Wait(true), InputEvent::Break);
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
