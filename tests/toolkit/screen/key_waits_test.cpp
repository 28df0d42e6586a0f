/*
 * Checks the beeps and the loops that wait for a key, using scripted keys. Each test queues keys,
 * runs a wait, then looks at the tones sounded, the key handed back and the keys still queued. An
 * extended key is queued as a zero followed by its scan code, and the waits differ in whether they
 * treat that as one key or two.
 */
#include "toolkit/screen/key_waits.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/keyboard.h"
#include "toolkit/screen/beeps.h"
#include "toolkit_fixture.h"

namespace velkarn::toolkit_test {
namespace {

using toolkit::KeySet;

class KeyWaitTest : public ToolkitTest {};

TEST_F(KeyWaitTest, TonesLastTheirDurationAndEnd) {
  toolkit::GoodBeep();
  toolkit::BadBeep();
  EXPECT_EQ(virt::Tones(), (std::vector<virt::Tone>{GoodBeepTone, BadBeepTone}));
  EXPECT_EQ(virt::Delays(), (std::vector<unsigned>{30, 150}));
}

TEST_F(KeyWaitTest, WaitForEnterBeepsTwiceForAnArrow) {
  // The arrow's zero and its scan code are read as two separate keys, and neither is Enter, hence
  // two beeps.
  virt::PushExtended(platform::scan::Up);
  virt::PushText("\r");
  toolkit::WaitForEnter();
  EXPECT_EQ(virt::Tones(), BadBeeps(2));
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(KeyWaitTest, WaitForEnterBeepsAtEveryOtherKeyAndStopsAtEnter) {
  // The letter and Esc beep, Enter ends the wait, and the space and "b" stay queued.
  virt::PushText("a\x1b\r b");
  toolkit::WaitForEnter();
  EXPECT_EQ(virt::Tones(), BadBeeps(2));
  EXPECT_EQ(virt::KeysLeft(), 2u);
}

TEST_F(KeyWaitTest, WaitForEscBeepsAtEveryOtherKeyAndStopsAtEsc) {
  virt::PushText("\r");
  virt::PushExtended(platform::scan::F1);
  virt::PushText("\x1bz");
  toolkit::WaitForEsc();
  // One beep for Enter and two for the two bytes of F1.
  EXPECT_EQ(virt::Tones(), BadBeeps(3));
  EXPECT_EQ(virt::KeysLeft(), 1u);
}

TEST_F(KeyWaitTest, WaitForEscKeepsWaiting) {
  virt::PushText("q");
  // The exception comes from reading past the end of the script, which shows that the wait did not
  // return after the wrong key.
  EXPECT_THROW(toolkit::WaitForEsc(), virt::KeysExhausted);
  EXPECT_EQ(virt::Tones(), BadBeeps(1));
}

class WaitForKeyInSetTest : public ToolkitTest {
 protected:
  // Letters are held in upper case only, because a typed key is upper-cased before it is handed
  // back.
  const KeySet help_keys{27, 'B', 'N'};
  char key = 0;
};

TEST_F(WaitForKeyInSetTest, ALowerCaseLetterComesBackUpperCased) {
  virt::PushText("b");
  toolkit::WaitForKeyInSet(help_keys, key);
  EXPECT_EQ(key, 'B');
  EXPECT_TRUE(virt::Tones().empty());
}

TEST_F(WaitForKeyInSetTest, KeysOutsideTheSetBeepOnceEach) {
  virt::PushText("x");
  virt::PushExtended(platform::scan::Down);
  virt::PushText("\rN");
  toolkit::WaitForKeyInSet(help_keys, key);
  EXPECT_EQ(key, 'N');
  // Down counts once here, unlike in WaitForEnter: "x", Down and Enter make three beeps.
  EXPECT_EQ(virt::Tones(), BadBeeps(3));
  EXPECT_EQ(virt::KeysLeft(), 0u);
}

TEST_F(WaitForKeyInSetTest, ASetHoldingZeroTakesAnExtendedKeyAndLeavesItsScanCode) {
  virt::PushExtended(platform::scan::PgDn);
  // With zero in the set, the wait ends on the first byte of the extended key, so the caller must
  // read the scan code itself.
  toolkit::WaitForKeyInSet(KeySet{0, 'B'}, key);
  EXPECT_EQ(key, '\0');
  EXPECT_TRUE(virt::Tones().empty());
  EXPECT_EQ(platform::ReadKey(), platform::scan::PgDn);
}

TEST_F(WaitForKeyInSetTest, ASetHolding255TakesAnExtendedKeyAfterABeep) {
  virt::PushExtended(platform::scan::PgDn);
  virt::PushText("q");
  // Zero is not in this set, so the key beeps and then counts as 255, which the set accepts.
  toolkit::WaitForKeyInSet(KeySet{255, 'B'}, key);
  EXPECT_EQ(static_cast<unsigned char>(key), 255);
  EXPECT_EQ(virt::Tones(), BadBeeps(1));
  EXPECT_EQ(platform::ReadKey(), 'q');  // the scan code was read and dropped
}

TEST_F(WaitForKeyInSetTest, NumberKeysTakeDigitsAndTheExponentLetter) {
  virt::PushText("x5");
  toolkit::WaitForKeyInSet(toolkit::NumberKeys, key);
  EXPECT_EQ(key, '5');
  virt::PushText("e");
  toolkit::WaitForKeyInSet(toolkit::NumberKeys, key);
  EXPECT_EQ(key, 'E');
  // The count spans both waits: only "x" was refused, and "e" passed as "E".
  EXPECT_EQ(virt::Tones(), BadBeeps(1));
}

}  // namespace
}  // namespace velkarn::toolkit_test
