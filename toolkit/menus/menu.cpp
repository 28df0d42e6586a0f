#include "toolkit/menus/menu.h"

#include <algorithm>
#include <utility>

#include "platform/core/console.h"
#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/menus/menu_column.h"
#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/fitted_text.h"
#include "toolkit/screen/frame.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/upper_case.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

// The widest interior: a frame as wide as the screen.
int WidestInterior() { return platform::ScreenColumns - 2; }
// The most rows of items: a frame as tall as the screen.
std::size_t MostRows() { return static_cast<std::size_t>(platform::ScreenRows - 2); }

// The blank on either side of an item's text.
constexpr int Blanks = 2;

// The geometry OpenMenu gives the menu as it stands now.
MenuLayout LayoutFor(const Menu& menu) {
  std::size_t longest = 0;
  for (const MenuItem& item : menu.Items) {
    longest = std::max<std::size_t>(longest, ReadHotLetterMark(item.Text).Shown.size());
  }
  const std::size_t wanted = std::max(longest, menu.Title.size()) + Blanks;
  const int width = static_cast<int>(std::min<std::size_t>(wanted, WidestInterior()));
  const auto rows = static_cast<int>(std::clamp<std::size_t>(menu.Items.size(), 1, MostRows()));
  const FramePlace frame = PlaceFramedArea(menu.X, menu.Y, width, rows).frame;
  return MenuLayout{ToByte(frame.x1), ToByte(frame.y1), ToByte(width), ToByte(rows)};
}

// The layout of the open menu, or the one it would open with.
MenuLayout CurrentLayout(const Menu& menu) {
  return menu.Layout.Rows != 0 ? menu.Layout : LayoutFor(menu);
}

FramedArea AreaOf(const MenuLayout& layout) {
  return PlaceFramedArea(layout.Left, layout.Top, layout.Width, layout.Rows);
}

// An item as a row of the column: its marked letter, or without a mark its first character
// other than a blank, is its hot letter, drawn as written, and its hot key upper-cased as keys
// arrive. A text longer than the row holds is cut, ending in the cut sign.
ColumnItem ColumnItemOf(const MenuItem& item, int room) {
  const MarkedText text = ReadHotLetterMark(item.Text);
  const std::size_t hot_letter = HotLetterOrFirstCharacter(text);
  ColumnItem row;
  row.shown = text.Shown;
  row.selectable = item.Enabled;
  if (hot_letter != MarkedText::NoMark) {
    row.hot_key = static_cast<char>(UpperCase(static_cast<std::uint8_t>(text.Shown[hot_letter])));
    row.hot_letter = hot_letter;
  }
  // A text longer than the row ends in the cut sign; a hot letter the cut took away, or put the
  // sign over, is not drawn (its key still chooses the item).
  const auto width = static_cast<std::size_t>(room);
  if (row.shown.size() > width) {
    row.shown = FitToWidth(row.shown.view(), width);
    if (row.hot_letter != MarkedText::NoMark && row.hot_letter + 1 >= width) {
      row.hot_letter = MarkedText::NoMark;
    }
  }
  return row;
}

MenuColumn ColumnOf(const Menu& menu, const MenuLayout& layout) {
  MenuColumn column;
  const int room = std::max(layout.Width - Blanks, 0);
  const std::size_t shown = std::min<std::size_t>(menu.Items.size(), layout.Rows);
  for (std::size_t i = 0; i < shown; ++i) column.items.push_back(ColumnItemOf(menu.Items[i], room));
  column.area = AreaOf(layout);
  column.item_width = layout.Width - 1;
  column.fill_width = layout.Width;
  column.left_aligned = menu.LeftAligned;
  column.item_fore = menu.ItemFore;
  column.item_back = menu.ItemBack;
  column.masked_fore = menu.MaskedFore;
  column.high_fore = menu.HighFore;
  column.high_back = menu.HighBack;
  column.left_right_allowed = menu.LeftRightAllowed;
  column.home_end = true;
  return column;
}

// Current brought onto an item shown, and onto the first enabled one when it names a disabled
// one. The item to highlight: Current, or none (past the last) when no item is enabled.
std::size_t SettleCurrent(Menu& menu, const MenuColumn& column) {
  const std::size_t count = column.items.size();
  if (count == 0) return 0;
  menu.Current = std::min(menu.Current, count - 1);
  if (column.items[menu.Current].selectable) return menu.Current;
  for (std::size_t i = 0; i < count; ++i) {
    if (column.items[i].selectable) {
      menu.Current = i;
      return i;
    }
  }
  return count;
}

}  // namespace

Menu MakeMenu(std::uint8_t x, std::uint8_t y, std::vector<MenuItem> items, std::string title) {
  Menu menu;
  menu.Items = std::move(items);
  menu.Title = std::move(title);
  menu.X = x;
  menu.Y = y;
  ApplyColorScheme(menu);
  return menu;
}

void ApplyColorScheme(Menu& menu) {
  menu.FrameFore = FrameForeColor;
  menu.FrameBack = FrameBackColor;
  menu.ItemFore = ItemForeColor;
  menu.ItemBack = ListBackColor;
  menu.MaskedFore = MaskedForeColor;
  menu.HighFore = HighForeColor;
  menu.HighBack = HighBackColor;
}

void OpenMenu(Menu& menu) {
  if (SuppressWindows) return;
  const MenuLayout layout = LayoutFor(menu);
  const MenuColumn column = ColumnOf(menu, layout);
  const std::size_t current = SettleCurrent(menu, column);
  OpenMenuColumn(column, {menu.FrameFore, menu.FrameBack, menu.Title}, menu.ItemBack,
                 menu.Buffer.Take(AreaBufferBytes(column.area)), menu.SavedWindow, current);
  menu.Layout = layout;
}

MenuResult RunMenu(Menu& menu) {
  const MenuColumn column = ColumnOf(menu, CurrentLayout(menu));
  std::size_t current = SettleCurrent(menu, column);
  const MenuResult result = RunMenuColumn(column, current);
  if (current < column.items.size()) menu.Current = current;
  return result;
}

void CloseMenu(Menu& menu) {
  if (SuppressWindows) return;
  CloseFramedArea(AreaOf(CurrentLayout(menu)), menu.Buffer.View(), menu.SavedWindow);
  menu.Layout = MenuLayout{};
}

void DrawMenu(Menu& menu) {
  if (SuppressWindows) return;
  const MenuColumn column = ColumnOf(menu, CurrentLayout(menu));
  const FramePlace& frame = column.area.frame;
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  DrawFrame(frame.x1, frame.y1, frame.x2, frame.y2, menu.FrameFore, menu.FrameBack);
  if (!menu.Title.empty()) DrawFrameTitle(frame.x1, frame.y1, frame.x2 - frame.x1 - 1, menu.Title);
  // The interior cleared, so that rows the program took items away from are blank; then the
  // item window again.
  const ScreenRect& inside = column.area.interior;
  platform::SetOutputWindow(inside.x1, inside.y1, inside.x2, inside.y2);
  SetBackground(menu.ItemBack);
  platform::ClearWindow();
  platform::SetOutputWindow(inside.x1, inside.y1, ShownRight(frame), inside.y2);
  DrawMenuColumn(column, SettleCurrent(menu, column));
}

MenuResult ChooseFromMenu(Menu& menu) {
  OpenMenu(menu);
  const MenuResult result = RunMenu(menu);
  CloseMenu(menu);
  return result;
}

}  // namespace velkarn::toolkit
