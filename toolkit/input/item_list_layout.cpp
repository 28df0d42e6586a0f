#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/console.h"
#include "toolkit/input/item_list.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

// The interior's widest: the screen less the frame's two lines.
constexpr int WidestInterior = platform::ScreenColumns - 2;
// The narrowest cell: its blank and one character.
constexpr int NarrowestCell = 2;
constexpr int MostColumns = WidestInterior / NarrowestCell;
// The most interior rows: the screen less the frame's two lines.
constexpr int MostRows = platform::ScreenRows - 2;
// A list sized by its items ends with its bottom line on the row above the status line.
constexpr int LowestBottomLine = platform::ScreenRows - 1;

int ColumnsOf(const ItemList& list) { return std::clamp<int>(list.Columns, 1, MostColumns); }

std::size_t LongestItem(const ItemList& list) {
  std::size_t longest = 0;
  for (const std::string& item : list.Items) longest = std::max(longest, item.size());
  return longest;
}

// The width asked for, or the one the items and the title need.
std::size_t WantedCellWidth(const ItemList& list, int columns) {
  if (list.CellWidth != 0) return list.CellWidth;
  const std::size_t for_items = LongestItem(list) + 2;
  const std::size_t for_title = list.Title.empty() ? 0 : list.Title.size() + 2;
  const auto c = static_cast<std::size_t>(columns);
  return std::max(for_items, (for_title + c - 1) / c);
}

}  // namespace

ItemListLayout LayOutItemList(const ItemList& list) {
  const int columns = ColumnsOf(list);
  const int cell_width =
      static_cast<int>(std::clamp<std::size_t>(WantedCellWidth(list, columns), NarrowestCell,
                                               static_cast<std::size_t>(WidestInterior / columns)));
  const std::size_t item_rows = (list.Items.size() + static_cast<std::size_t>(columns) - 1) /
                                static_cast<std::size_t>(columns);
  int top = list.Y;
  int rows = 0;
  if (list.Rows != 0) {
    rows = std::min<int>(list.Rows, MostRows);
  } else {
    top = std::clamp(top, 1, LowestBottomLine - 2);
    rows = static_cast<int>(std::clamp<std::size_t>(
        item_rows, 1, static_cast<std::size_t>(LowestBottomLine - top - 1)));
  }
  const FramedArea area = PlaceFramedArea(list.X, top, columns * cell_width, rows);
  return ItemListLayout{ToByte(area.frame.x1), ToByte(area.frame.y1), ToByte(columns), ToByte(rows),
                        ToByte(cell_width)};
}

ItemList MakeItemList(std::uint8_t x, std::uint8_t y, std::vector<std::string> items,
                      std::string title) {
  ItemList list;
  list.Items = std::move(items);
  list.Title = std::move(title);
  list.X = x;
  list.Y = y;
  ApplyColorScheme(list);
  return list;
}

void ApplyColorScheme(ItemList& list) {
  list.FrameBack = FrameBackColor;
  list.FrameFore = FrameForeColor;
  list.HighFore = HighForeColor;
  list.HighBack = HighBackColor;
  list.ItemBack = ListBackColor;
  list.ItemFore = ListForeColor;
}

}  // namespace velkarn::toolkit
