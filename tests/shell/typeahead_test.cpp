// Keys typed ahead: the program reads them without presenting a frame for each, presents once
// the queue is empty, and presents before every tone and delay even with keys still waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/keyboard.h"
#include "scenario_driver.h"

namespace velkarn::shell_test {
namespace {

namespace scan = platform::scan;

// The order of the program's blocking points: P a frame presented, K a key read that had to
// wait, k a key read that found the key typed ahead, T a tone, D a delay; and at each tone and
// delay, whether the last frame presented shows the screen as it is.
class BlockingPointLog : public virt::WatchingBackend {
 public:
  std::string log;
  std::vector<bool> frame_shown_at_wait;

  void Present() override {
    log += 'P';
    presented_ = Snapshot::Take();
    WatchingBackend::Present();
  }
  void Delay(unsigned milliseconds) override {
    Waits('D');
    WatchingBackend::Delay(milliseconds);
  }

 private:
  void BeforeKeyRead() override { log += KeyWaiting() ? 'k' : 'K'; }
  void BeforeTone(unsigned) override { Waits('T'); }
  void Waits(char what) {
    log += what;
    frame_shown_at_wait.push_back(presented_ == Snapshot::Take());
  }

  Snapshot presented_ = Snapshot::Take();
};

using TypeaheadTest = ScenarioTest;

// In the Execute pull-down: Down keys, B for Bad Beep and Enter to confirm it (its tone and
// delay), and Down keys again, all typed ahead of the program; then the same keys typed one at
// a time.
TEST_F(TypeaheadTest, NoFrameUntilTheQueueIsEmptyButOneBeforeEveryToneAndDelay) {
  auto burst = [] {
    for (int i = 0; i < 9; ++i) Key(scan::Down);
    Keys("B\r");
    for (int i = 0; i < 6; ++i) Key(scan::Down);
  };
  PassStartUp();
  virt::SetTypingAhead(true);
  burst();
  std::string log;
  std::vector<bool> frame_shown_at_wait;
  {
    BlockingPointLog watch;
    ASSERT_TRUE(Run().keys_exhausted);
    log = watch.log;
    frame_shown_at_wait = watch.frame_shown_at_wait;
  }
  const Snapshot ahead = Waiting();
  const std::vector<virt::Tone> tones_ahead = virt::Tones();

  const std::size_t burst_start = log.find('k');
  ASSERT_NE(burst_start, std::string::npos) << log;
  const std::string during = log.substr(burst_start);
  EXPECT_EQ(during.find("Pk"), std::string::npos) << "a frame while keys waited: " << log;
  EXPECT_EQ(during.substr(during.size() - 2), "PK") << "one frame once the queue is empty: " << log;
  for (std::size_t at = log.find_first_of("TD"); at != std::string::npos;
       at = log.find_first_of("TD", at + 1)) {
    EXPECT_EQ(log[at - 1], 'P') << "no frame before the wait at " << at << ": " << log;
  }
  EXPECT_NE(during.find("PTPD"), std::string::npos) << "the Bad Beep: " << log;
  ASSERT_FALSE(frame_shown_at_wait.empty());
  for (std::size_t i = 0; i < frame_shown_at_wait.size(); ++i) {
    EXPECT_TRUE(frame_shown_at_wait[i]) << "wait " << i << " shows an older frame";
  }
  EXPECT_EQ(std::count(tones_ahead.begin(), tones_ahead.end(), BadBeepTone), 1);

  // Typed one at a time, the same keys end on the same screen with the same tones.
  Restart();
  PassStartUp();
  burst();
  ASSERT_TRUE(Run().keys_exhausted);
  EXPECT_TRUE(SameScreen(Waiting(), ahead));
  EXPECT_EQ(virt::Tones(), tones_ahead);
}

}  // namespace
}  // namespace velkarn::shell_test
