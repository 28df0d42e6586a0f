#include "toolkit/input/pick_list.h"

#include <cstddef>
#include <string_view>

#include "platform/core/console.h"
#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/clipped_text.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/to_byte.h"

namespace velkarn::toolkit {

namespace {

constexpr int CellWidth = 14;

// The number of items the list operations work with: the low 8 bits of Count.
int ItemCount(const PickList& list) { return static_cast<std::uint8_t>(list.Count); }

// Cells per row; a list defined with none gets one rather than a division by zero.
int ColumnCount(const PickList& list) { return list.Columns == 0 ? 1 : list.Columns; }

// Item k's text; a k outside the array reads the nearest item in it.
std::string_view ItemText(const PickList& list, int k) {
  const int last = static_cast<int>(list.Items.size());
  const int index = k < 1 ? 0 : k > last ? last - 1 : k - 1;
  return list.Items[static_cast<std::size_t>(index)];
}

// Writes the text right-aligned in the cell starting at window column x of row y; a cell whose
// place is outside the output window is not written, and one the screen's edge cuts stops there.
void WriteCell(int x, int y, std::string_view text) {
  if (!MoveCursorInside(x, y)) return;
  CutLine line;
  for (std::size_t i = text.size(); i < CellWidth; ++i) WriteCut(line, ' ');
  WriteCut(line, text);
}

int CellX(int column) { return column * CellWidth + 1; }

int Rows(const PickList& list) { return (ItemCount(list) - 1) / ColumnCount(list) + 1; }

// Columns X .. X + 14 * Columns + 2 and rows Y .. Y + Rows + 1, kept on the screen.
FramedArea AreaOf(const PickList& list) {
  return PlaceFramedArea(list.X, list.Y, CellWidth * ColumnCount(list) + 1, Rows(list));
}

void WriteItems(const PickList& list) {
  const int n = ItemCount(list);
  int k = 0;
  for (int r = 1; r <= Rows(list); ++r) {
    for (int cell = 0; cell < ColumnCount(list); ++cell) {
      ++k;
      if (k <= n) WriteCell(CellX(cell), r, ItemText(list, k));
    }
  }
}

void MoveHighlight(PickList& list, int k) {
  DrawPickItem(list);
  PickItem = ToByte(k);
  HighlightPickItem(list);
}

// The lowest item of the highlighted cell's column.
int BottomOfColumn(const PickList& list, int max_row) {
  const int n = ItemCount(list);
  const int c = ColumnCount(list);
  const int row = (max_row - 1) * c + PickCellColumn + 1 > n ? max_row - 1 : max_row;
  return (row - 1) * c + PickCellColumn + 1;
}

// The item whose cell holds screen cell (x, y) of the list's interior, or 0 for the blank last
// column and the cells past the last item.
int ItemAtCell(const PickList& list, const FramedArea& area, int x, int y) {
  const int column = (x - area.interior.x1) / CellWidth;
  if (column >= ColumnCount(list)) return 0;
  const int k = (y - area.interior.y1) * ColumnCount(list) + column + 1;
  return k <= ItemCount(list) ? k : 0;
}

}  // namespace

void HighlightPickItem(PickList& list) {
  PickCellColumn = ToByte((PickItem - 1) % ColumnCount(list));
  PickCellRow = ToByte((PickItem - 1) / ColumnCount(list) + 1);
  SetBackground(list.HighBack);
  SetForeground(list.HighFore);
  WriteCell(CellX(PickCellColumn), PickCellRow, ItemText(list, PickItem));
}

void DrawPickItem(PickList& list) {
  SetForeground(list.ItemFore);
  SetBackground(list.ItemBack);
  WriteCell(CellX(PickCellColumn), PickCellRow, ItemText(list, PickItem));
}

void OpenPickList(PickList& list) {
  if (SuppressWindows) return;
  if (list.Current > ItemCount(list)) list.Current = 1;
  const FramedArea area = AreaOf(list);
  TakeBufferUnlessGiven(area, list.Buffer);
  OpenFramedArea(area, {list.FrameFore, list.FrameBack, list.Title}, list.Buffer, list.SavedWindow);
  SetForeground(list.ItemFore);
  SetBackground(list.ItemBack);
  platform::ClearWindow();
  WriteItems(list);
  PickItem = list.Current;
  HighlightPickItem(list);
}

std::uint8_t RunPickList(PickList& list) {
  SetForeground(list.HighFore);
  SetBackground(list.ItemBack);
  const int n = ItemCount(list);
  const int c = ColumnCount(list);
  const int max_row = n / c + 1;
  PickItem = list.Current;
  HighlightPickItem(list);
  const FramedArea area = AreaOf(list);
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    namespace scan = platform::scan;
    if (gesture.kind != GestureKind::Click) {
      return platform::ExtendedKey(gesture.kind == GestureKind::WheelUp ? scan::Up : scan::Down);
    }
    switch (PartAt(area, gesture.x, gesture.y)) {
      case AreaPart::Interior:
        if (const int k = ItemAtCell(list, area, gesture.x, gesture.y); k != 0) {
          MoveHighlight(list, k);
          // The click chooses: a double click chooses once, and its second click is dropped
          // instead of reaching what the program shows after the choice.
          DropSecondClickOfDouble();
          return platform::CharKey(13);
        }
        return std::nullopt;
      case AreaPart::Frame:
        return std::nullopt;
      case AreaPart::Outside:
        break;
    }
    return platform::CharKey(27);
  };
  for (;;) {
    PendingCommand = cmdNone;
    PendingBarEntry = 0;
    char key = 0;
    LastCommand = ReadCommand(key, on_gesture);
    switch (LastCommand) {
      case cmdEnter:
        list.Current = PickItem;
        return PickItem;
      case cmdEsc:
        list.Current = PickItem;
        return 0;
      case cmdF10:
        list.Current = PickItem;
        BackToMain = true;
        return 0;
      case cmdLeft:
        MoveHighlight(list, PickItem == 1 ? n : PickItem - 1);
        break;
      case cmdRight:
        MoveHighlight(list, PickItem == n ? 1 : PickItem + 1);
        break;
      case cmdUp:
        MoveHighlight(list, PickCellRow != 1 ? PickItem - c : BottomOfColumn(list, max_row));
        break;
      case cmdDown:
        MoveHighlight(list, PickItem <= n - c ? PickItem + c : PickCellColumn + 1);
        break;
      case cmdHome:
        MoveHighlight(list, 1);
        break;
      case cmdEnd:
        MoveHighlight(list, n);
        break;
      default:
        BadBeep();
        break;
    }
  }
}

void ClosePickList(PickList& list) {
  if (SuppressWindows) return;
  CloseFramedArea(AreaOf(list), list.Buffer, list.SavedWindow);
}

}  // namespace velkarn::toolkit
