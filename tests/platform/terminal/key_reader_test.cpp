// The key reader on a pipe standing for the terminal: at a key read, keys typed ahead are taken
// as the queue empties; elsewhere those past the queue's bound are dropped with one event for
// each time any were; and Ctrl+C still ends the wait. The suspend character is met in its
// place among the keys.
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

namespace velkarn::platform::terminal {

void PrintTo(InputEvent event, std::ostream* os) {
  static constexpr const char* Names[] = {"KeyReady", "Signal",     "TimeUp",  "Break",
                                          "Overflow", "EndOfInput", "Suspend", "Refused"};
  *os << Names[static_cast<int>(event)];
}

namespace {

DecodedInput AsInput(PcKey key) { return DecodedInput{.key = key}; }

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
  InputEvent Wait(bool stop_at_key) { return reader_->Wait(MonotonicMs() + Patience, stop_at_key); }
  int Queued() {
    int count = 0;
    for (; reader_->HasInput(); reader_->PopInput()) ++count;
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
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('z')));
  EXPECT_EQ(Queued(), static_cast<int>(KeyQueueCapacity) - 1);
  EXPECT_TRUE(PipeEmpty());
}

using Inputs = std::vector<DecodedInput>;

Inputs Times(std::size_t count, PcKey key) { return Inputs(count, AsInput(key)); }

Inputs Joined(Inputs inputs, const Inputs& more) {
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

std::string Repeated(std::string_view bytes, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += bytes;
  return repeated;
}

// At a key read, bytes are decoded only as far as the queue has room, so every key of a paste
// comes in order and none is dropped, whatever its length; a sequence cut where the room ended
// is still one key when its rest is decoded after the Esc delay. Mouse reports, longer than
// any key, take their turn the same way.
TEST_F(KeyReaderTest, APasteAtAKeyReadIsTakenWholeAsTheQueueEmpties) {
  const DecodedInput click{.is_mouse = true,
                           .mouse = {MouseAction::Press, MouseButton::Left, 0, 120, 45}};
  const struct {
    const char* name;
    std::string bytes;
    Inputs inputs;
  } cases[] = {
      {"100 letters", std::string(100, 'z'), Times(100, CharKey('z'))},
      {"201 Down keys", Repeated("\x1b[B", 201), Times(201, ExtendedKey(scan::Down))},
      {"a letter, then Down keys", "a" + Repeated("\x1b[B", 20),
       Joined({AsInput(CharKey('a'))}, Times(20, ExtendedKey(scan::Down)))},
      {"two-byte characters", Repeated("\xc3\xa9", 30) + std::string(40, 'x'),
       Joined(Times(30, CharKey(0x82)), Times(40, CharKey('x')))},
      {"mouse reports between letters", Repeated("\x1b[<0;120;45Mk", 40),
       [&] {
         Inputs inputs;
         for (int i = 0; i < 40; ++i) inputs.insert(inputs.end(), {click, AsInput(CharKey('k'))});
         return inputs;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Type(c.bytes);
    Inputs taken;
    while (taken.size() < c.inputs.size()) {
      const InputEvent event = Wait(true);
      ASSERT_EQ(event, InputEvent::KeyReady) << "after " << taken.size() << " keys";
      const bool first_keys = taken.empty();
      for (; reader_->HasInput(); taken.push_back(reader_->PopInput())) {
      }
      // Longer than the Esc delay, as a program busy with the keys it took may be.
      if (first_keys) usleep(3 * DefaultEscDelayMs * 1000);
    }
    EXPECT_EQ(taken, c.inputs);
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
  EXPECT_EQ(reader_->PopInput(), AsInput(ExtendedKey(scan::Down)));
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('q')));
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);
  Type("\x1b");
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);
  usleep(3 * DefaultEscDelayMs * 1000);
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey(27)));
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
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('a')));
  Type("\x1b[C\x1b[D");
  EXPECT_EQ(Wait(false), InputEvent::Overflow);
  EXPECT_EQ(Queued(), static_cast<int>(KeyQueueCapacity));
  Type("c");
  EXPECT_EQ(Wait(true), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('c')));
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

// A typed character that gives no key (a euro sign: code page 437 has none) ends the wait that
// meets it with Refused, once for each read that met one, and the keys around it come as
// always; while keys are discarded anyway it is not reported.
TEST_F(KeyReaderTest, ACharacterThatGivesNoKeyIsReportedWhereItIsMet) {
  Type("a\xe2\x82\xac"
       "b");
  EXPECT_EQ(Wait(true), InputEvent::Refused);
  EXPECT_EQ(Wait(true), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('a')));
  EXPECT_EQ(Wait(true), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('b')));
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);

  Type("\xe2\x82\xac\xf0\x9f\x98\x80");  // two in one read: reported once
  EXPECT_EQ(reader_->Check(), InputEvent::Refused);
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);
  Type("\xc3\xa9");  // e acute is a key, and nothing is refused
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey(0x82)));

  reader_->SetDiscarding(true);
  Type("\xe2\x82\xac");
  EXPECT_EQ(reader_->Wait(MonotonicMs() + 100, false), InputEvent::TimeUp);
}

TEST_F(KeyReaderTest, KeysDiscardedAnywayAreNotReportedAsDropped) {
  reader_->SetDiscarding(true);
  Type(std::string(100, 'z'));
  EXPECT_EQ(reader_->Wait(MonotonicMs() + 200, false), InputEvent::TimeUp);
  EXPECT_TRUE(PipeEmpty());
  EXPECT_FALSE(reader_->HasInput());
}

// What a key read takes, in order, with "suspend" where the wait ended for the suspend
// character, until the wait ends by the clock.
std::vector<std::string> TakeAtKeyReads(KeyReader& reader) {
  std::vector<std::string> taken;
  for (;;) {
    const InputEvent event = reader.Wait(MonotonicMs() + 100, true);
    if (event == InputEvent::Suspend) {
      taken.push_back("suspend");
    } else if (event == InputEvent::KeyReady) {
      // Taken one at a time, as the program does, so a wait comes between any two keys.
      const PcKey key = reader.PopInput().key;
      taken.push_back(key.ch != 0 ? std::string(1, static_cast<char>(key.ch))
                                  : "scan " + std::to_string(key.scan));
    } else {
      if (event != InputEvent::TimeUp) taken.push_back("unexpected event");
      return taken;
    }
  }
}

using Taken = std::vector<std::string>;

// At a key read the keys typed before the suspend character are all taken before the wait ends
// for it (a lone Esc once its delay has passed); what follows it is taken afterwards, in order.
TEST_F(KeyReaderTest, TheSuspendCharacterIsMetAfterTheKeysBeforeIt) {
  const struct {
    const char* name;
    std::optional<char> suspend;
    std::string bytes;
    Taken taken;
  } cases[] = {
      {"alone", '\x1a', "\x1a", {"suspend"}},
      {"between keys", '\x1a', "ab\x1a\x1b[Bc", {"a", "b", "suspend", "scan 80", "c"}},
      {"behind a lone Esc", '\x1a', "\x1b\x1a", {"\x1b", "suspend"}},
      {"twice", '\x1a', "a\x1a\x1a", {"a", "suspend", "suspend"}},
      {"behind more keys than the queue holds", '\x1a', std::string(20, 'z') + "\x1ay",
       [] {
         Taken taken(20, "z");
         taken.insert(taken.end(), {"suspend", "y"});
         return taken;
       }()},
      {"another character", '\x19', "\x1a\x19q", {"\x1a", "suspend", "q"}},
      {"none", std::nullopt, "\x1a\x19", {"\x1a", "\x19"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reader_->SetSuspendCharacter(c.suspend);
    Type(c.bytes);
    EXPECT_EQ(TakeAtKeyReads(*reader_), c.taken);
    EXPECT_TRUE(PipeEmpty());
  }
}

// A delay ends for the suspend character at once, the keys before it still queued; those after
// it are queued behind them.
TEST_F(KeyReaderTest, ADelayEndsForTheSuspendCharacterWithTheKeysBeforeItQueued) {
  reader_->SetSuspendCharacter('\x1a');
  Type("ab\x1a"
       "cd");
  EXPECT_EQ(Wait(false), InputEvent::Suspend);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('a')));
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('b')));
  EXPECT_FALSE(reader_->HasInput());
  EXPECT_EQ(reader_->Wait(MonotonicMs() + 50, false), InputEvent::TimeUp);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('c')));
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('d')));
  EXPECT_FALSE(reader_->HasInput());
}

// Check, the look without waiting, meets it the same way; Ctrl+C in the same read still ends
// the program at once, and while keys are discarded the suspend character still counts.
TEST_F(KeyReaderTest, CheckCtrlCAndDiscardingMeetTheSuspendCharacterToo) {
  reader_->SetSuspendCharacter('\x1a');
  Type("a\x1a"
       "b");
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('a')));
  EXPECT_EQ(reader_->Check(), InputEvent::Suspend);
  EXPECT_EQ(reader_->Check(), InputEvent::KeyReady);
  EXPECT_EQ(reader_->PopInput(), AsInput(CharKey('b')));
  EXPECT_EQ(reader_->Check(), InputEvent::TimeUp);

  Type("\x1a");
  EXPECT_EQ(reader_->Check(), InputEvent::Suspend);

  Type("a\x1a\x03");
  EXPECT_EQ(Wait(true), InputEvent::Break);

  reader_->SetDiscarding(true);
  Type("xy\x1az");
  EXPECT_EQ(Wait(false), InputEvent::Suspend);
  EXPECT_EQ(reader_->Wait(MonotonicMs() + 50, false), InputEvent::TimeUp);
  EXPECT_FALSE(reader_->HasInput());
}

}  // namespace
}  // namespace velkarn::platform::terminal
