#include "platform/virtual/virtual_backend.h"

#include <gtest/gtest.h>

#include "platform/base/backend.h"
#include "platform/base/runtime_error.h"
#include "platform/core/console.h"
#include "platform/core/keyboard.h"
#include "platform/core/speaker.h"

namespace velkarn::platform {
namespace {

class VirtualBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { virt::Reset(); }
};

TEST_F(VirtualBackendTest, ScriptedKeysArriveInOrderAsBiosReads) {
  virt::PushText("a");
  virt::PushExtended(scan::Up);
  virt::PushText("\r");
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), scan::Up);
  EXPECT_EQ(ReadKey(), 13);
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_THROW(ReadKey(), virt::KeysExhausted);
}

// Mouse events come in order with the keys to a read that takes both, and never to a read of
// keys only; an extended key's scan code is not overtaken by a mouse event.
TEST_F(VirtualBackendTest, MouseEventsReachOnlyReadsThatTakeThem) {
  virt::PushExtended(scan::Up);
  virt::PushClick(3, 4);
  virt::PushText("a");
  virt::PushWheel(80, 25, false);
  virt::PushText("b");

  std::uint8_t key = 0xFF;
  MouseEvent mouse;
  EXPECT_FALSE(ReadKeyOrMouse(key, mouse));
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(ReadKeyOrMouse(key, mouse));
  EXPECT_EQ(key, scan::Up);
  ASSERT_TRUE(ReadKeyOrMouse(key, mouse));
  EXPECT_EQ(mouse, (MouseEvent{MouseAction::Press, MouseButton::Left, 3, 4, 0}));
  ASSERT_TRUE(ReadKeyOrMouse(key, mouse));
  EXPECT_EQ(mouse, (MouseEvent{MouseAction::Release, MouseButton::Left, 3, 4, 0}));
  EXPECT_FALSE(ReadKeyOrMouse(key, mouse));
  EXPECT_EQ(key, 'a');
  // A read of keys only passes the wheel notch by.
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(VirtualBackendTest, EveryBlockingPointPresentsTheScreen) {
  virt::PushText("xy");
  ReadKey();
  ReadKey();
  Delay(5);
  EXPECT_EQ(virt::PresentCount(), 3u);
}

// Keys typed ahead are read without presenting: the screen goes out when a read would wait, and
// before every tone and delay even while keys still wait.
TEST_F(VirtualBackendTest, KeysTypedAheadAreReadWithoutPresentingButTonesAndDelaysPresent) {
  virt::PushText("a");
  virt::SetTypingAhead(true);
  virt::PushText("bc");
  virt::PushExtended(scan::Down);
  virt::PushText("d");
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(virt::PresentCount(), 1u);
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_EQ(ReadKey(), 'c');
  EXPECT_EQ(virt::PresentCount(), 1u);
  StartTone(200);
  EXPECT_EQ(virt::PresentCount(), 2u);
  Delay(150);
  EXPECT_EQ(virt::PresentCount(), 3u);
  StopTone();
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), scan::Down);
  EXPECT_EQ(ReadKey(), 'd');
  EXPECT_EQ(virt::PresentCount(), 3u);
  EXPECT_THROW(ReadKey(), virt::KeysExhausted);
  EXPECT_EQ(virt::PresentCount(), 4u);
}

TEST_F(VirtualBackendTest, TonesAndDelaysAreRecordedAgainstTheFakeClock) {
  StartTone(200);
  Delay(150);
  StopTone();
  Delay(10);
  StartTone(700);
  Delay(30);
  StopTone();
  StopTone();  // stopping a silent speaker records nothing
  ASSERT_EQ(virt::Tones().size(), 2u);
  EXPECT_EQ(virt::Tones()[0], (virt::Tone{200, 150}));
  EXPECT_EQ(virt::Tones()[1], (virt::Tone{700, 30}));
  EXPECT_EQ(virt::Delays(), (std::vector<unsigned>{150, 10, 30}));
  EXPECT_EQ(virt::NowMs(), 190u);
}

TEST_F(VirtualBackendTest, EndingTheProcessThrowsWithItsStatus) {
  try {
    Halt(0);
    FAIL();
  } catch (const virt::ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 0);
    EXPECT_FALSE(ended.runtime_error);
  }
  try {
    RunTimeError(ErrorCode::DiskReadError, "disk read error on the help file");
    FAIL();
  } catch (const virt::ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 100);
    EXPECT_TRUE(ended.runtime_error);
    EXPECT_EQ(ended.message, "disk read error on the help file");
  }
  try {
    RunTimeError(ErrorCode::None, "an error number that is no exit status");
    FAIL();
  } catch (const virt::ProcessEnded& ended) {
    EXPECT_EQ(ended.status, 255);
  }
}

TEST_F(VirtualBackendTest, CellsReadBackAsTextAndAttributes) {
  MoveCursor(3, 2);
  CurrentColor = 0x1F;
  WriteChar(0xC9);  // double-line corner
  WriteText("Hi");
  EXPECT_EQ(virt::RowText(2).substr(0, 8), "  \u2554Hi ");
  EXPECT_EQ(virt::RowBytes(2).substr(2, 3), "\xC9Hi");
  EXPECT_EQ(virt::CharAt(4, 2), 'H');
  EXPECT_EQ(virt::AttrAt(4, 2), 0x1F);
  EXPECT_EQ(virt::AttrAt(6, 2), 0x07);
  EXPECT_THROW(virt::CharAt(81, 1), std::out_of_range);
  EXPECT_EQ(virt::ScreenText().size(), 25u * 80u + 24u + 2u);  // the corner is 3 bytes of UTF-8
}

// A piece of a row is read by its columns, also behind line-drawing characters (three bytes of
// UTF-8 each), and only cells on the screen can be asked for.
TEST_F(VirtualBackendTest, TextAtReadsCellsByTheirColumns) {
  MoveCursor(1, 3);
  WriteChar(0xC9);  // double-line corners and line
  WriteChar(0xCD);
  WriteText("Name");
  WriteChar(0xBB);
  EXPECT_EQ(virt::TextAt(3, 3, 4), "Name");
  EXPECT_EQ(virt::TextAt(1, 3, 3), "\u2554\u2550N");
  EXPECT_EQ(virt::TextAt(7, 3, 2), "\u2557 ");
  EXPECT_EQ(virt::TextAt(80, 3, 1), " ");
  EXPECT_EQ(virt::TextAt(5, 3, 0), "");
  EXPECT_EQ(virt::TextAt(1, 3, 80), virt::RowText(3));
  EXPECT_THROW(virt::TextAt(79, 3, 3), std::out_of_range);
  EXPECT_THROW(virt::TextAt(0, 3, 2), std::out_of_range);
  EXPECT_THROW(virt::TextAt(1, 26, 1), std::out_of_range);
  EXPECT_THROW(virt::TextAt(1, 3, -1), std::out_of_range);
}

TEST_F(VirtualBackendTest, ResetGivesBackTheStartState) {
  virt::SetTypingAhead(true);
  virt::PushText("abc");
  virt::SetVideoMode(7);
  SetOutputWindow(2, 2, 3, 3);
  CurrentColor = 0x4F;
  WriteText("zz");
  ReadKey();
  virt::Reset();
  EXPECT_EQ(virt::KeysLeft(), 0u);
  EXPECT_EQ(CurrentBackend().VideoMode(), 3);
  EXPECT_EQ(CurrentColor, 0x07);
  EXPECT_EQ(GetOutputWindow().x2, 80);
  EXPECT_EQ(virt::CharAt(2, 2), ' ');
  EXPECT_EQ(virt::PresentCount(), 0u);
  virt::PushText("x");
  EXPECT_FALSE(CurrentBackend().KeyWaiting());
}

// A read with a time limit waits out the script's pauses on the fake clock: it times out
// while a pause lasts longer than what is left of the limit, and gives the key that comes
// within it. An extended key's scan code is owed at once.
TEST_F(VirtualBackendTest, ReadWithinTimesOutInPausesAndGivesTheKeysThatComeInTime) {
  virt::PushPause(250);
  virt::PushText("a");
  virt::PushPause(40);
  virt::PushPause(30);
  virt::PushExtended(scan::F12);
  const struct {
    unsigned limit;
    TimedRead read;
    std::uint8_t key;
    std::uint64_t now_ms;
  } steps[] = {
      {100, TimedRead::TimeOut, 0, 100}, {100, TimedRead::TimeOut, 0, 200},
      {100, TimedRead::Key, 'a', 250},   {69, TimedRead::TimeOut, 0, 319},
      {1, TimedRead::Key, 0, 320},       {0, TimedRead::Key, scan::F12, 320},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.now_ms);
    std::uint8_t key = 0xFF;
    MouseEvent mouse;
    EXPECT_EQ(ReadKeyOrMouseWithin(step.limit, key, mouse), step.read);
    if (step.read == TimedRead::Key) {
      EXPECT_EQ(key, step.key);
    }
    EXPECT_EQ(virt::NowMs(), step.now_ms);
  }
  EXPECT_EQ(virt::KeysLeft(), 0u);
  std::uint8_t key = 0;
  MouseEvent mouse;
  EXPECT_THROW(ReadKeyOrMouseWithin(100, key, mouse), virt::KeysExhausted);
}

TEST_F(VirtualBackendTest, ReadWithinGivesAMouseEventAndAPlainReadWaitsOutAPause) {
  virt::PushPause(500);
  virt::PushClick(3, 4);
  virt::PushPause(70);
  virt::PushText("b");
  std::uint8_t key = 0;
  MouseEvent mouse;
  EXPECT_EQ(ReadKeyOrMouseWithin(600, key, mouse), TimedRead::Mouse);
  EXPECT_EQ(mouse.action, MouseAction::Press);
  EXPECT_EQ(mouse.x, 3);
  EXPECT_EQ(virt::NowMs(), 500u);
  EXPECT_EQ(ReadKey(), 'b');  // the release is passed by, the pause waited out
  EXPECT_EQ(virt::NowMs(), 570u);
}

// A program that polls KeyWaiting between delays gets the next key at a delay once the pauses
// before it have passed; a delay without the poll before it leaves the script alone.
TEST_F(VirtualBackendTest, PollingKeyWaitingBetweenDelaysGetsTheKeys) {
  virt::PushText("a");
  virt::PushPause(25);
  virt::PushText("b");
  Delay(50);  // no poll: "a" has not come
  EXPECT_FALSE(CurrentBackend().KeyWaiting());
  Delay(10);
  EXPECT_TRUE(CurrentBackend().KeyWaiting());
  EXPECT_EQ(ReadKey(), 'a');
  const std::uint64_t read_at = virt::NowMs();
  const std::uint64_t presents = virt::PresentCount();
  int delays = 0;
  while (!CurrentBackend().KeyWaiting()) {
    ASSERT_LT(delays, 100) << "the key never came";
    Delay(10);
    ++delays;
  }
  EXPECT_EQ(delays, 3);
  EXPECT_EQ(virt::NowMs() - read_at, 30u);
  EXPECT_EQ(ReadKey(), 'b');
  // The key had come: its read presented nothing beyond the delays' own.
  EXPECT_EQ(virt::PresentCount(), presents + 3);
}

}  // namespace
}  // namespace velkarn::platform
