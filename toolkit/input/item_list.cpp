/*
 * Shows text items in a framed, scrolling grid and runs the loop in which keys and the mouse move
 * the highlight until an item is chosen or the list is left. The ItemList record carries the state
 * between calls: Current, TopRow and Layout, where 0 Columns means that the list is not on the
 * screen. Opening stores the layout, which running, redrawing and closing then use again. Within a
 * run, mouse gestures are turned into keys, the keys into commands, and Mover carries out the
 * moves through a ListView.
 */
#include "toolkit/input/item_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/console.h"
#include "toolkit/screen/area_buffer.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/fitted_text.h"
#include "toolkit/screen/frame.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/upper_case.h"

namespace velkarn::toolkit {

namespace {

constexpr std::uint8_t MoreAbove = 0x1E;
constexpr std::uint8_t MoreBelow = 0x1F;
constexpr std::uint8_t MoreAboveAndBelow = 0x12;
constexpr std::uint8_t FrameLine = 0xB3;

// The interior is exactly Columns times CellWidth wide, so a click inside it falls in a valid
// column.
FramedArea AreaOf(const ItemListLayout& layout) {
  return PlaceFramedArea(layout.Left, layout.Top, layout.Columns * layout.CellWidth, layout.Rows);
}

// A list as one operation works on it: the record and the layout it is drawn in.
struct ListView {
  // A reference: the const methods below can still change the record, and copies of a view share
  // it.
  ItemList& list;
  ItemListLayout layout;

  std::size_t Count() const { return list.Items.size(); }
  std::size_t Columns() const { return layout.Columns; }
  std::size_t Shown() const { return layout.Rows; }
  // Rounded up, so that a short last row counts: 7 items in 3 columns make (7 + 2) / 3 = 3 rows.
  // Columns must not be 0.
  std::size_t ItemRows() const { return (Count() + Columns() - 1) / Columns(); }
  // The comparison keeps the unsigned subtraction from wrapping: 20 rows with 16 shown give 4, 3
  // rows with 16 shown give 0.
  std::size_t LastTopRow() const { return ItemRows() > Shown() ? ItemRows() - Shown() : 0; }
  std::size_t RowOf(std::size_t k) const { return k / Columns(); }
  bool RowsAbove() const { return list.TopRow > 0; }
  bool RowsBelow() const { return list.TopRow + Shown() < ItemRows(); }
  bool InView(std::size_t k) const {
    return RowOf(k) >= list.TopRow && RowOf(k) < list.TopRow + Shown();
  }

  // Current on an item (0 without items), TopRow in range and moved just far enough to show it.
  void BringIntoView() const {
    if (Count() == 0) {
      list.Current = 0;
    } else {
      list.Current = std::min(list.Current, Count() - 1);
    }
    const std::size_t row = RowOf(list.Current);
    if (row < list.TopRow) list.TopRow = row;
    // With 16 rows shown from row 0, row 20 makes TopRow 5, and rows 5 to 20 are in view.
    if (row >= list.TopRow + Shown()) list.TopRow = row - Shown() + 1;
    // Takes back a TopRow left too far down, for example after the items became fewer. The current
    // row stays in view, since it lies before ItemRows().
    list.TopRow = std::min(list.TopRow, LastTopRow());
  }
};

// Positions count from 1 within the current output window, so callers must have set that window
// first.
void PutInPlace(int x, int y, std::uint8_t ch) {
  platform::MoveCursor(x, y);
  platform::WriteCharInPlace(ch);
}

// Cell k, in the highlight's colours or the items', where the rows shown hold it: a blank, the
// item's text (or nothing past the last item) fitted to the cell with the cut sign, blanks after.
void WriteCell(const ListView& view, std::size_t k, bool highlighted) {
  if (!view.InView(k)) return;
  const ItemList& list = view.list;
  SetForeground(highlighted ? list.HighFore : list.ItemFore);
  SetBackground(highlighted ? list.HighBack : list.ItemBack);
  // An index past the last item is drawn as a blank cell, which clears the rest of a short last
  // row.
  const std::string_view text = k < view.Count() ? std::string_view(list.Items[k]) : "";
  const int width = view.layout.CellWidth;
  const std::string shown = " " + FitToWidth(text, static_cast<std::size_t>(width - 1));
  // Item 7 in 3 columns of width 26 with TopRow 1 is in column 1 and row 2, so it starts at x 27,
  // y 2.
  const int x = static_cast<int>(k % view.Columns()) * width + 1;
  const int y = static_cast<int>(view.RowOf(k) - list.TopRow) + 1;
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    PutInPlace(x + i, y, at < shown.size() ? static_cast<std::uint8_t>(shown[at]) : ' ');
  }
}

// The marks on the right frame line beside the first and the last interior row.
void DrawScrollMarks(const ListView& view, const FramedArea& area) {
  const ItemList& list = view.list;
  std::uint8_t first = view.RowsAbove() ? MoreAbove : FrameLine;
  const std::uint8_t last = view.RowsBelow() ? MoreBelow : FrameLine;
  // With a single row both marks would fall on the same cell, so `first` has to tell all the
  // cases: both ways, below only, or what it already holds.
  if (view.Shown() == 1 && view.RowsBelow()) first = view.RowsAbove() ? MoreAboveAndBelow : last;
  // The frame lies outside the interior, so the marks need the whole screen as output window.
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  SetForeground(list.FrameFore);
  SetBackground(list.FrameBack);
  PutInPlace(area.frame.x2, area.interior.y1, first);
  if (view.Shown() > 1) PutInPlace(area.frame.x2, area.interior.y2, last);
}

// The cursor on the highlighted item's first character (the interior's top-left without items).
void PlaceCursor(const ListView& view) {
  if (view.Count() == 0) {
    platform::MoveCursor(1, 1);
    return;
  }
  const std::size_t k = view.list.Current;
  // One of the 2 is for counting from 1, the other for the blank that starts each cell.
  platform::MoveCursor(static_cast<int>(k % view.Columns()) * view.layout.CellWidth + 2,
                       static_cast<int>(view.RowOf(k) - view.list.TopRow) + 1);
}

// The interior and the scroll marks drawn anew; the interior is left as the output window.
void DrawAll(const ListView& view) {
  const FramedArea area = AreaOf(view.layout);
  // The marks go first because they switch the output window to the whole screen; the cells and
  // later single-cell moves need the interior.
  DrawScrollMarks(view, area);
  const ScreenRect& inside = area.interior;
  platform::SetOutputWindow(inside.x1, inside.y1, inside.x2, inside.y2);
  const std::size_t first = view.list.TopRow * view.Columns();
  const std::size_t end = first + view.Shown() * view.Columns();
  for (std::size_t k = first; k < end; ++k) {
    // The second test keeps cell 0 of an empty list from being highlighted.
    WriteCell(view, k, k == view.list.Current && k < view.Count());
  }
  PlaceCursor(view);
}

// The next item after Current, round to the start and Current last, that begins with `key`.
std::optional<std::size_t> ItemStartingWith(const ListView& view, std::uint8_t key) {
  const std::size_t n = view.Count();
  // With 5 items and Current 3 the order is 4, 0, 1, 2, 3, so pressing a letter again walks
  // through its matches. Without items the loop body, and so the division by n, is not reached.
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t k = (view.list.Current + step) % n;
    const std::string& text = view.list.Items[k];
    if (!text.empty() && UpperCase(static_cast<std::uint8_t>(text[0])) == UpperCase(key)) {
      return k;
    }
  }
  return std::nullopt;
}

// A run's moves: each sets Current (and TopRow for a page), brings it into view and draws what
// changed when the list is on the screen.
class Mover {
 public:
  Mover(const ListView& view, bool drawn) : view_(view), drawn_(drawn) {}

  void MoveTo(std::size_t k, std::size_t top_row) {
    ItemList& list = view_.list;
    // The old values decide how much to draw: a changed TopRow shifts every cell, while otherwise
    // only the cell left and the cell entered differ.
    const std::size_t old_current = list.Current;
    const std::size_t old_top = list.TopRow;
    list.Current = k;
    list.TopRow = top_row;
    // Must come before the comparisons below, as it may change both Current and TopRow.
    view_.BringIntoView();
    if (!drawn_) return;
    if (list.TopRow != old_top) {
      DrawAll(view_);
    } else if (list.Current != old_current) {
      WriteCell(view_, old_current, false);
      WriteCell(view_, list.Current, true);
      PlaceCursor(view_);
    }
  }
  void MoveTo(std::size_t k) { MoveTo(k, view_.list.TopRow); }

  // Moves for the keys; a list without items stays as it is.
  void Act(KeyCommand command) {
    const std::size_t n = view_.Count();
    if (n == 0) return;
    const std::size_t k = view_.list.Current;
    const std::size_t c = view_.Columns();
    const std::size_t page = view_.Shown();
    const std::size_t top = view_.list.TopRow;
    switch (command) {
      case cmdUp:
        if (k >= c) MoveTo(k - c);
        break;
      case cmdDown:
        if (k + c < n) {
          MoveTo(k + c);
        } else if (view_.RowOf(k) + 1 < view_.ItemRows()) {
          MoveTo(n - 1);
        }
        break;
      case cmdLeft:
        if (k > 0) MoveTo(k - 1);
        break;
      case cmdRight:
        if (k + 1 < n) MoveTo(k + 1);
        break;
      case cmdPgUp:
        // Highlight and top row move by the same page, so the highlight keeps its place on the
        // screen until either reaches the start.
        MoveTo(k >= page * c ? k - page * c : 0, top >= page ? top - page : 0);
        break;
      case cmdPgDn:
        // With 40 items in one column and 16 rows shown, item 10 with top 5 goes to item 26 with
        // top 21; the next page stops at item 39 with top 24.
        MoveTo(k + page * c < n ? k + page * c : n - 1, std::min(top + page, view_.LastTopRow()));
        break;
      case cmdHome:
        MoveTo(0);
        break;
      case cmdEnd:
        MoveTo(n - 1);
        break;
      default:
        break;
    }
  }

 private:
  ListView view_;
  bool drawn_;
};

// Must name the same commands as Mover::Act: one added only here would be swallowed without
// effect, one added only there would never reach it. A move that is stopped at an edge still
// counts, so it does not beep.
bool IsMove(KeyCommand command) {
  switch (command) {
    case cmdUp:
    case cmdDown:
    case cmdLeft:
    case cmdRight:
    case cmdPgUp:
    case cmdPgDn:
    case cmdHome:
    case cmdEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

void OpenItemList(ItemList& list) {
  if (SuppressWindows) return;
  const ItemListLayout layout = LayOutItemList(list);
  const FramedArea area = AreaOf(layout);
  // Stored because the list counts as open from here on, and closing must work on the same area.
  list.Layout = layout;
  OpenFramedArea(area, {list.FrameFore, list.FrameBack, list.Title},
                 list.Buffer.Take(AreaBufferBytes(area)), list.SavedWindow);
  const ListView view{list, layout};
  view.BringIntoView();
  DrawAll(view);
}

ListResult RunItemList(ItemList& list) {
  // A list that is not on the screen still runs: it gets a layout for the column and page
  // arithmetic, but nothing is drawn.
  const bool drawn = !SuppressWindows && list.Layout.Columns != 0;
  const ListView view{list, drawn ? list.Layout : LayOutItemList(list)};
  view.BringIntoView();
  if (drawn) DrawAll(view);
  Mover mover(view, drawn);
  const FramedArea area = AreaOf(view.layout);

  // Gives the key a gesture stands for, or nothing where it has no meaning, so the loop below
  // handles keys alone.
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    namespace scan = platform::scan;
    if (gesture.kind != GestureKind::Click) {
      // The wheel moves the highlight by one row, as the arrow keys do; the view scrolls only when
      // the highlight would leave it.
      return platform::ExtendedKey(gesture.kind == GestureKind::WheelUp ? scan::Up : scan::Down);
    }
    switch (PartAt(area, gesture.x, gesture.y)) {
      case AreaPart::Interior: {
        const auto column =
            static_cast<std::size_t>((gesture.x - area.interior.x1) / view.layout.CellWidth);
        const auto row = list.TopRow + static_cast<std::size_t>(gesture.y - area.interior.y1);
        const std::size_t k = row * view.Columns() + column;
        // A click on a blank cell after the last item is ignored.
        if (k >= view.Count()) return std::nullopt;
        // The highlight has to move before Enter's key is returned, because the loop reports the
        // choice through Current.
        mover.MoveTo(k);
        // The click chooses: a double click chooses once, and its second click is dropped
        // instead of reaching what the program opens for the choice.
        DropSecondClickOfDouble();
        return platform::CharKey(13);
      }
      case AreaPart::Frame:
        if (gesture.x != area.frame.x2) return std::nullopt;
        // Tested before the upper mark: in a list of one row both share a cell, and a click there
        // pages down while rows remain below.
        if (gesture.y == area.interior.y2 && view.RowsBelow()) {
          return platform::ExtendedKey(scan::PgDn);
        }
        if (gesture.y == area.interior.y1 && view.RowsAbove()) {
          return platform::ExtendedKey(scan::PgUp);
        }
        return std::nullopt;
      case AreaPart::Outside:
        break;
    }
    // Reached by a click outside the frame, which acts as Esc.
    return platform::CharKey(27);
  };

  for (;;) {
    ClearPendingCommand();
    char key = 0;
    LastCommand = ReadCommand(key, on_gesture);
    switch (LastCommand) {
      case cmdEnter:
        // Current is 0 in an empty list too, where it names no item; Chosen therefore means that
        // Current is a valid index.
        return view.Count() == 0 ? ListResult::Cancelled : ListResult::Chosen;
      case cmdEsc:
        return ListResult::Cancelled;
      case cmdF10:
        BackToMain = true;
        return ListResult::BackToMain;
      default:
        break;
    }
    if (IsMove(LastCommand)) {
      mover.Act(LastCommand);
      continue;
    }
    const auto ch = static_cast<std::uint8_t>(key);
    // An extended key carries no character to search for, and blanks and control characters are
    // left out.
    if (!ExtendedKey && ch > ' ') {
      if (const std::optional<std::size_t> k = ItemStartingWith(view, ch); k.has_value()) {
        // When Current is the only match, nothing moves, but the key still counts as used and does
        // not beep.
        mover.MoveTo(*k);
        continue;
      }
    }
    BadBeep();
  }
}

void CloseItemList(ItemList& list) {
  // Closing a list that is not open does nothing, so FileDialog can close its list before every
  // opening, the first included.
  if (SuppressWindows || list.Layout.Columns == 0) return;
  CloseFramedArea(AreaOf(list.Layout), list.Buffer.View(), list.SavedWindow);
  // Cleared only after the area has been worked out from it; from here on the list counts as
  // closed.
  list.Layout = {};
}

void DrawItemList(ItemList& list) {
  if (SuppressWindows || list.Layout.Columns == 0) return;
  const ListView view{list, list.Layout};
  view.BringIntoView();
  // Binding to the member keeps the temporary area alive until the function ends.
  const FramePlace& frame = AreaOf(view.layout).frame;
  platform::SetOutputWindow(1, 1, platform::ScreenColumns, platform::ScreenRows);
  DrawFrame(frame.x1, frame.y1, frame.x2, frame.y2, list.FrameFore, list.FrameBack);
  // The title may fill the top line between the corners: a frame from column 1 to 42 leaves 40.
  if (!list.Title.empty()) DrawFrameTitle(frame.x1, frame.y1, frame.x2 - frame.x1 - 1, list.Title);
  DrawAll(view);
}

// Current keeps the choice after the list is closed. While SuppressWindows is set, opening and
// closing do nothing, but the run still reads keys.
ListResult ChooseItem(ItemList& list) {
  OpenItemList(list);
  const ListResult result = RunItemList(list);
  CloseItemList(list);
  return result;
}

}  // namespace velkarn::toolkit
