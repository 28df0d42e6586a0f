#include "platform/web/page_input.h"

#include <gtest/gtest.h>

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

// As many keys wait as the keyboard buffer holds; mouse events are not keys and always wait.
TEST(PageInputTest, KeysBeyondTheBufferAreDroppedAndCounted) {
  PageInput input;
  for (std::size_t i = 0; i < KeyQueueCapacity + 2; ++i) input.TakeKeyBytes("x");
  input.TakeMouse(MouseEvent{MouseAction::WheelUp, MouseButton::None, 1, 1, 0});
  EXPECT_EQ(input.TakeDroppedKeys(), 2u);
  EXPECT_EQ(input.TakeDroppedKeys(), 0u);
  std::size_t keys = 0, mice = 0;
  while (input.HasItem()) (input.Pop().is_mouse ? mice : keys)++;
  EXPECT_EQ(keys, KeyQueueCapacity);
  EXPECT_EQ(mice, 1u);
  input.TakeKeyBytes("y");  // room again once read
  EXPECT_EQ(input.Pop().key, CharKey('y'));
}

}  // namespace
}  // namespace velkarn::platform::web
