#include "toolkit/menus/pull_down_menu.h"

#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/menus/menu_column.h"
#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/upper_case.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

std::uint8_t ItemCount(const PullDownMenu& menu) {
  return menu.Count < 1 ? 1 : menu.Count > MaxMenuItems ? MaxMenuItems : menu.Count;
}

std::uint8_t ItemNumber(const PullDownMenu& menu, std::uint8_t item) {
  const std::uint8_t count = ItemCount(menu);
  return item < 1 ? 1 : item > count ? count : item;
}

// Item i as drawn and run: its marked letter is its hot letter, drawn as written, and its hot
// key, upper-cased as keys arrive; without a mark its character in HotKeys is its hot key and
// the first letter matching that character, upper-cased, its hot letter.
ColumnItem ColumnItemOf(const PullDownMenu& menu, std::uint8_t item) {
  const MarkedText text = ReadHotLetterMark(menu.Items[item - 1]);
  ColumnItem row;
  row.shown = text.Shown;
  row.selectable = menu.Mask.IsSelectable(item);
  if (text.HotLetter < text.Shown.size()) {
    row.hot_letter = text.HotLetter;
    row.hot_key =
        static_cast<char>(UpperCase(static_cast<std::uint8_t>(text.Shown[text.HotLetter])));
    return row;
  }
  if (item > menu.HotKeys.size()) return row;
  row.hot_key = menu.HotKeys[item - 1];
  if (text.HotLetter != MarkedText::NoMark) return row;
  const std::uint8_t hot_key = UpperCase(static_cast<std::uint8_t>(menu.HotKeys[item - 1]));
  for (std::size_t j = 0; j < text.Shown.size(); ++j) {
    if (UpperCase(static_cast<std::uint8_t>(text.Shown[j])) == hot_key) {
      row.hot_letter = j;
      row.hot_letter_upper = true;
      break;
    }
  }
  return row;
}

// Where the frame stands: columns X .. X + Width + 1 and rows Y .. Y + Count + 1, kept on the
// screen.
FramedArea AreaOf(const PullDownMenu& menu) {
  return PlaceFramedArea(menu.X, menu.Y, menu.Width, ItemCount(menu));
}

// The menu as a column of items, right-aligned in ItemWidth columns.
MenuColumn ColumnOf(const PullDownMenu& menu) {
  MenuColumn column;
  for (std::uint8_t item = 1; item <= ItemCount(menu); ++item) {
    column.items.push_back(ColumnItemOf(menu, item));
  }
  column.area = AreaOf(menu);
  column.item_width = menu.ItemWidth;
  column.item_fore = menu.ItemFore;
  column.item_back = menu.ItemBack;
  column.masked_fore = menu.MaskedFore;
  column.high_fore = menu.HighFore;
  column.high_back = menu.HighBack;
  column.left_right_allowed = menu.LeftRightAllowed;
  return column;
}

// Item 1 is always selectable, and Current always names a selectable item of the menu.
void SettleCurrent(PullDownMenu& menu) {
  menu.Mask.Set(1, SelectionMask::Selectable);
  menu.Current = ItemNumber(menu, menu.Current);
  if (!menu.Mask.IsSelectable(menu.Current)) menu.Current = 1;
}

}  // namespace

void DrawMenuItem(const PullDownMenu& menu, std::uint8_t item) {
  DrawColumnItem(ColumnOf(menu), ItemNumber(menu, item) - 1U);
}

void DrawMenuItemHighlighted(const PullDownMenu& menu, std::uint8_t item) {
  DrawColumnItemHighlighted(ColumnOf(menu), ItemNumber(menu, item) - 1U);
}

void OpenPullDown(PullDownMenu& menu) {
  if (SuppressWindows) return;
  SettleCurrent(menu);
  const MenuColumn column = ColumnOf(menu);
  TakeBufferUnlessGiven(column.area, menu.Buffer);
  OpenMenuColumn(column, {menu.FrameFore, menu.FrameBack, menu.Title}, menu.WindowBack, menu.Buffer,
                 menu.SavedWindow, menu.Current - 1U);
}

std::uint8_t RunPullDown(PullDownMenu& menu) {
  SettleCurrent(menu);
  std::size_t current = menu.Current - 1U;
  const MenuResult result = RunMenuColumn(ColumnOf(menu), current);
  menu.Current = ToByte(static_cast<int>(current) + 1);
  return result == MenuResult::Chosen ? menu.Current : 0;
}

void ClosePullDown(PullDownMenu& menu) {
  if (SuppressWindows) return;
  CloseFramedArea(AreaOf(menu), menu.Buffer, menu.SavedWindow);
}

}  // namespace velkarn::toolkit
