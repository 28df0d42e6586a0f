/*
 * Checks the key helpers against the virtual back end by comparing bytes instead of key records. A
 * test queues keys through PushKeys or PushKeyScript, KeysRead drains the queue through ReadKey,
 * and BytesOf works out the bytes the same keys should give. The name lookups are tested directly,
 * in both directions.
 */
#include "tests/support/keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/virtual/virtual_backend.h"

namespace velkarn::test_support {
namespace {

using platform::CharKey;
using platform::ExtendedKey;
using platform::PcKey;
namespace scan = platform::scan;

// The bytes ReadKey gives for every key left in the script: an extended key as 0 and its scan
// code.
std::vector<std::uint8_t> KeysRead() {
  std::vector<std::uint8_t> bytes;
  while (platform::virt::KeysLeft() > 0) bytes.push_back(platform::ReadKey());
  return bytes;
}

// An extended key gives two bytes, 0 and its scan code, and any other key just its character, so
// End and 'D' together make three bytes.
std::vector<std::uint8_t> BytesOf(const std::vector<PcKey>& keys) {
  std::vector<std::uint8_t> bytes;
  for (const PcKey& key : keys) {
    bytes.push_back(key.ch);
    if (key.ch == 0) bytes.push_back(key.scan);
  }
  return bytes;
}

class KeysTest : public ::testing::Test {
 protected:
  // KeysRead takes whatever is queued, so keys left by an earlier test would spoil the comparison.
  void SetUp() override { platform::virt::Reset(); }
};

TEST_F(KeysTest, NamesGiveTheirKeysAndOtherTextIsTyped) {
  // "ab" is no key name, so it must arrive as two character keys.
  PushKeys({"Up", "F10", "Esc", "Enter", "Backspace", "CtrlPgDn", "ab"});
  EXPECT_EQ(KeysRead(),
            BytesOf({ExtendedKey(scan::Up), ExtendedKey(scan::F10), CharKey(0x1B), CharKey('\r'),
                     CharKey('\b'), ExtendedKey(scan::CtrlPgDn), CharKey('a'), CharKey('b')}));
}

// What KeyScript writes, PushKeyScript reads back as the same keys: named keys, the brace,
// ordinary characters and an extended key without a name.
TEST_F(KeysTest, AScriptOfKeysQueuesTheSameKeys) {
  const std::vector<PcKey> keys = {ExtendedKey(scan::End),
                                   CharKey('D'),
                                   CharKey('{'),
                                   CharKey('}'),
                                   CharKey('\r'),
                                   ExtendedKey(scan::ShiftF1),
                                   CharKey(0x1B),
                                   ExtendedKey(scan::CtrlLeft),
                                   CharKey(' ')};
  const std::string script = KeyScript(keys);
  // After the D, "{{}" is the opening brace and the next "}" stands for itself; ShiftF1 has no
  // name and goes out by its scan code, 84.
  EXPECT_EQ(script, "{End}D{{}}{Enter}{scan 84}{Esc}{CtrlLeft} ");
  PushKeyScript(script);
  EXPECT_EQ(KeysRead(), BytesOf(keys));
}

TEST_F(KeysTest, EveryNameBelongsToOneKey) {
  for (std::string_view name :
       {"Up",  "Down", "Left",     "Right",     "Home",     "End",     "PgUp",     "PgDn",
        "Ins", "Del",  "CtrlLeft", "CtrlRight", "CtrlHome", "CtrlEnd", "CtrlPgUp", "CtrlPgDn",
        "F1",  "F2",   "F3",       "F4",        "F5",       "F6",      "F7",       "F8",
        "F9",  "F10",  "F11",      "F12",       "Esc",      "Enter",   "Backspace"}) {
    const std::optional<PcKey> key = KeyNamed(name);
    // ASSERT ends the test here on a missing key, since the next line reads the optional.
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(NameOfKey(*key), name);
  }
  EXPECT_FALSE(KeyNamed("Tab").has_value());
  EXPECT_EQ(NameOfKey(CharKey('a')), "");
}

}  // namespace
}  // namespace velkarn::test_support
