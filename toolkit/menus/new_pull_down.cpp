#include <algorithm>
#include <cstddef>

#include "platform/core/memory_pool.h"
#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/menus/pull_down_menu.h"
#include "toolkit/screen/upper_case.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

// The item's marked letter, or without a mark its first character other than a blank,
// upper-cased; '\0', which no key gives, for an item of blanks.
char HotKeyOf(std::string_view item) {
  const MarkedText text = ReadHotLetterMark(item);
  const std::size_t place = HotLetterOrFirstCharacter(text);
  if (place == MarkedText::NoMark) return '\0';
  return static_cast<char>(UpperCase(static_cast<std::uint8_t>(text.Shown[place])));
}

}  // namespace

PullDownMenu& NewPullDown(std::uint8_t x, std::uint8_t y,
                          std::initializer_list<std::string_view> items, std::string_view title) {
  PullDownMenu& menu = platform::NewRecord<PullDownMenu>();
  std::size_t longest = 0;
  for (std::string_view text : items) {
    if (menu.Count == MaxMenuItems) break;
    String<15>& item = menu.Items[menu.Count++];
    item = text;
    menu.HotKeys.push_back(HotKeyOf(item));
    longest = std::max<std::size_t>(longest, ReadHotLetterMark(item).Shown.size());
  }
  menu.Title = title;
  menu.Current = 1;
  menu.X = x;
  menu.Y = y;
  menu.Width = ToByte(static_cast<int>(std::max(longest + 1, menu.Title.size() + 2)));
  menu.ItemWidth = menu.Width;
  ApplyColorScheme(menu);
  return menu;
}

}  // namespace velkarn::toolkit
