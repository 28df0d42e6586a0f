#include "platform/web/page_input.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/key_decoder.h"

namespace velkarn::platform::web {
namespace {

struct KeyCase {
  std::string_view bytes;  // what the page's script makes of one keydown (web/page/keys.js)
  PcKey key;
};

// The forms the page sends, each of them one keydown giving one PC key at once.
TEST(PageInputTest, EachKeydownsBytesAreOneKeyAtOnce) {
  const KeyCase cases[] = {
      // clang-format off
      {"\r", CharKey(13)},          {"\x1b", CharKey(27)},         {"\x7f", CharKey(8)},
      {"\t", CharKey(9)},           {"\x1b[Z", ExtendedKey(0x0F)}, {"a", CharKey('a')},
      {"\x01", CharKey(1)},         {"\x1a", CharKey(26)},         {"\xc3\xa9", CharKey(0x82)},
      {"\x1b[A", ExtendedKey(scan::Up)},      {"\x1b[B", ExtendedKey(scan::Down)},
      {"\x1b[C", ExtendedKey(scan::Right)},   {"\x1b[D", ExtendedKey(scan::Left)},
      {"\x1b[H", ExtendedKey(scan::Home)},    {"\x1b[F", ExtendedKey(scan::End)},
      {"\x1b[2~", ExtendedKey(scan::Ins)},    {"\x1b[3~", ExtendedKey(scan::Del)},
      {"\x1b[5~", ExtendedKey(scan::PgUp)},   {"\x1b[6~", ExtendedKey(scan::PgDn)},
      {"\x1bOP", ExtendedKey(scan::F1)},      {"\x1bOS", ExtendedKey(scan::F4)},
      {"\x1b[15~", ExtendedKey(scan::F5)},    {"\x1b[21~", ExtendedKey(scan::F10)},
      {"\x1b[1;5D", ExtendedKey(scan::CtrlLeft)}, {"\x1b[5;5~", ExtendedKey(scan::CtrlPgUp)},
      // clang-format on
      {"\x1b[1;2P", ExtendedKey(scan::ShiftF1)},
      // Alt with a letter, as the page sends it: Esc and the letter in one item.
      {"\x1bx", ExtendedKey(scan::AltX)},
      {"\x1bq", ExtendedKey(scan::AltQ)},
  };
  for (const KeyCase& c : cases) {
    PageInput input;
    input.TakeKeyBytes(c.bytes);
    ASSERT_TRUE(input.HasItem()) << testing::PrintToString(c.bytes);
    const InputItem item = input.Pop();
    EXPECT_FALSE(item.is_mouse);
    EXPECT_EQ(item.key, c.key) << testing::PrintToString(c.bytes);
    EXPECT_FALSE(input.HasItem()) << testing::PrintToString(c.bytes);
  }
}

TEST(PageInputTest, MouseEventsKeepTheirPlaceAmongTheKeys) {
  PageInput input;
  const MouseEvent press{MouseAction::Press, MouseButton::Left, 3, 1, 0};
  const MouseEvent release{MouseAction::Release, MouseButton::Left, 3, 1, MouseCtrl};
  input.TakeKeyBytes("\x1b");
  input.TakeMouse(press);
  input.TakeKeyBytes("\x1bOP");
  input.TakeMouse(release);
  std::vector<InputItem> items;
  while (input.HasItem()) items.push_back(input.Pop());
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].key, CharKey(27));
  EXPECT_TRUE(items[1].is_mouse);
  EXPECT_EQ(items[1].mouse, press);
  EXPECT_EQ(items[2].key, ExtendedKey(scan::F1));
  EXPECT_TRUE(items[3].is_mouse);
  EXPECT_EQ(items[3].mouse, release);
}

// The page keeps its items while fewer than the keyboard buffer holds wait here; a mouse event
// takes a place as a key does. Items taken past that (one keydown may be several keys) wait as
// well: nothing taken is dropped, and all come out in order.
TEST(PageInputTest, RoomIsTheKeyboardBuffersAndNothingTakenIsDropped) {
  PageInput input;
  for (std::size_t i = 0; i + 1 < KeyQueueCapacity; ++i) {
    EXPECT_TRUE(input.HasRoom()) << i;
    input.TakeKeyBytes(std::string(1, static_cast<char>('a' + i)));
  }
  EXPECT_TRUE(input.HasRoom());
  input.TakeMouse(MouseEvent{MouseAction::WheelUp, MouseButton::None, 1, 1, 0});
  EXPECT_FALSE(input.HasRoom());
  input.TakeKeyBytes("yz");
  EXPECT_FALSE(input.HasRoom());
  std::string keys;
  std::size_t mice = 0;
  std::size_t left = KeyQueueCapacity + 2;
  while (input.HasItem()) {
    const InputItem item = input.Pop();
    if (item.is_mouse) {
      ++mice;
      EXPECT_EQ(keys.size(), KeyQueueCapacity - 1) << "the mouse event keeps its place";
    } else {
      keys += static_cast<char>(item.key.ch);
    }
    --left;
    EXPECT_EQ(input.HasRoom(), left < KeyQueueCapacity) << left << " waiting";
  }
  EXPECT_EQ(keys, "abcdefghijklmnyz");
  EXPECT_EQ(mice, 1u);
  EXPECT_TRUE(input.HasRoom());
}

// A typed character code page 437 has no glyph for gives no key, and is counted, so the back end
// can sound the bad beep for it; the characters around it are keys as ever.
TEST(PageInputTest, CharactersTheScreenCannotShowAreCountedNotKeys) {
  struct RefusalCase {
    std::string_view bytes;
    std::string_view keys;  // the key characters it gives
    std::size_t refused;
  };
  const RefusalCase cases[] = {
      {"\xe2\x82\xac", "", 1},  // the euro sign
      {"a\xe2\x82\xac"
       "b",
       "ab", 1},                                // a pasted line with one
      {"\xe2\x82\xac\xf0\x9f\x98\x80", "", 2},  // and an emoji
      {"\xc3\xa9", "\x82", 0},                  // e acute is in the code page
  };
  for (const RefusalCase& c : cases) {
    PageInput input;
    input.TakeKeyBytes(c.bytes);
    std::string keys;
    while (input.HasItem()) keys += static_cast<char>(input.Pop().key.ch);
    EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.bytes);
    EXPECT_EQ(input.TakeRefusedCharacters(), c.refused) << testing::PrintToString(c.bytes);
    EXPECT_EQ(input.TakeRefusedCharacters(), 0u) << "counted since the last call";
  }
}

}  // namespace
}  // namespace velkarn::platform::web
