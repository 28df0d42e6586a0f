/*
 * Draws a column of items inside a frame and runs the keyboard and mouse dialogue on it.
 * OpenMenuColumn comes first, because it makes the item window the output window and the drawing
 * routines place the cursor in that window's coordinates. RunMenuColumn turns mouse gestures into
 * keys, so both kinds of input go through one switch, which moves the highlight or returns. A Left
 * or Right that leaves the column is handed on through PendingCommand and PendingBarEntry.
 */
#include "toolkit/menus/menu_column.h"

#include "platform/core/console.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/clipped_text.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/upper_case.h"

namespace velkarn::toolkit {

namespace {

int Row(std::size_t item) { return static_cast<int>(item) + 1; }

// Blanks in front of an item's text.
int Padding(const MenuColumn& column, std::size_t length) {
  if (column.left_aligned) return 1;
  const int width = column.item_width;
  // "Yes " in 14 columns gets 14 - 4 = 10 blanks; a text as long as the field or longer gets none
  // instead of a negative count.
  return static_cast<int>(length) < width ? width - static_cast<int>(length) : 0;
}

// Puts the cursor at the start of the item's row and writes the row.
void WriteItem(const MenuColumn& column, std::size_t item) {
  const String<80>& text = column.items[item].shown;
  platform::MoveCursor(1, Row(item));
  CutLine line;
  int written = 0;
  for (int i = Padding(column, text.size()); i > 0; --i, ++written) WriteCut(line, ' ');
  WriteCut(line, text);
  written += static_cast<int>(text.size());
  for (; written < column.fill_width; ++written) WriteCut(line, ' ');
}

// Writes over one character of a row WriteItem has already put down, so it must come after it and
// keeps the background set then.
void WriteHotLetter(const MenuColumn& column, std::size_t item) {
  const ColumnItem& it = column.items[item];
  const std::size_t j = it.hot_letter;
  if (j >= it.shown.size()) return;
  SetForeground(HotKeyColor);
  // With 10 blanks in front and the letter at place 0 the column is 10 + 0 + 1 = 11, as columns
  // count from 1.
  if (MoveCursorInside(Padding(column, it.shown.size()) + static_cast<int>(j) + 1, Row(item))) {
    CutLine line;
    const auto letter = static_cast<std::uint8_t>(it.shown[j]);
    WriteCut(line, it.hot_letter_upper ? UpperCase(letter) : letter);
  }
  platform::MoveCursor(1, Row(item));
}

// The range test comes first, so a position past the end, or any position in an empty column,
// counts as not selectable.
bool IsSelectable(const MenuColumn& column, std::size_t item) {
  return item < column.items.size() && column.items[item].selectable;
}

// The item a hot key chooses, the first one it belongs to; none when the key chooses no item
// or that item is masked.
std::optional<std::size_t> HotKeyItem(const MenuColumn& column, char key) {
  if (column.home_end && ExtendedKey) return std::nullopt;
  for (std::size_t item = 0; item < column.items.size(); ++item) {
    // An item without a hot key matches no character, not even '\0'.
    if (column.items[item].hot_key == key) {
      return IsSelectable(column, item) ? std::optional<std::size_t>(item) : std::nullopt;
    }
  }
  return std::nullopt;
}

// The first selectable item counted from one end, or none.
std::optional<std::size_t> EndItem(const MenuColumn& column, bool last) {
  const std::size_t count = column.items.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t item = last ? count - 1 - i : i;
    if (IsSelectable(column, item)) return item;
  }
  return std::nullopt;
}

// The old row is redrawn before the new one is highlighted, so moving to the item already current
// still leaves it highlighted. A current past the end has no row to restore, but item must be a
// valid position.
void MoveHighlight(const MenuColumn& column, std::size_t& current, std::size_t item) {
  if (current < column.items.size()) DrawColumnItem(column, current);
  current = item;
  DrawColumnItemHighlighted(column, current);
}

}  // namespace

void DrawColumnItem(const MenuColumn& column, std::size_t item) {
  SetBackground(column.item_back);
  if (column.items[item].selectable) {
    SetForeground(column.item_fore);
    WriteItem(column, item);
    WriteHotLetter(column, item);
  } else {
    SetForeground(column.masked_fore);
    WriteItem(column, item);
  }
}

void DrawColumnItemHighlighted(const MenuColumn& column, std::size_t item) {
  SetForeground(column.high_fore);
  SetBackground(column.high_back);
  WriteItem(column, item);
  platform::MoveCursor(1, Row(item));
}

void DrawMenuColumn(const MenuColumn& column, std::size_t current) {
  for (std::size_t item = 0; item < column.items.size(); ++item) DrawColumnItem(column, item);
  if (current < column.items.size()) DrawColumnItemHighlighted(column, current);
}

void OpenMenuColumn(const MenuColumn& column, const FrameLook& look, std::uint8_t window_back,
                    const ScreenBuffer& buffer, SavedOutputWindow& saved, std::size_t current) {
  const FramedArea& area = column.area;
  OpenFramedArea(area, look, buffer, saved);
  // Clearing has to come before the item window is set below, since that window takes in the right
  // frame column and would blank it too.
  SetBackground(window_back);
  platform::ClearWindow();
  // The item window: the interior and the right frame column, so that a row filling the whole
  // interior wraps nothing.
  const ScreenRect& inside = area.interior;
  platform::SetOutputWindow(inside.x1, inside.y1, ShownRight(area.frame), inside.y2);
  DrawMenuColumn(column, current);
}

std::size_t NextSelectable(const MenuColumn& column, std::size_t item, int step) {
  const std::size_t count = column.items.size();
  std::size_t next = item;
  // The count of tries ends the search when every item is masked; the last try comes back to the
  // start. In the confirmation box, whose third item is masked, a step of +1 from position 1 skips
  // 2 and wraps to 0.
  for (std::size_t tries = 0; tries < count; ++tries) {
    if (step > 0) {
      next = next + 1 >= count ? 0 : next + 1;
    } else {
      next = next == 0 ? count - 1 : next - 1;
    }
    if (IsSelectable(column, next)) return next;
  }
  return item;
}

MenuResult RunMenuColumn(const MenuColumn& column, std::size_t& current) {
  if (current < column.items.size()) DrawColumnItemHighlighted(column, current);

  const FramedArea& area = column.area;
  std::uint8_t clicked_bar_entry = 0;
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    namespace scan = platform::scan;
    if (gesture.kind != GestureKind::Click) {
      return platform::ExtendedKey(gesture.kind == GestureKind::WheelUp ? scan::Up : scan::Down);
    }
    switch (PartAt(area, gesture.x, gesture.y)) {
      case AreaPart::Interior: {
        // Screen rows turn into positions from 0: with the interior starting at row 6, a click on
        // row 7 is item 1.
        const auto item = static_cast<std::size_t>(gesture.y - area.interior.y1);
        if (item >= column.items.size()) return std::nullopt;
        if (!IsSelectable(column, item)) {
          BadBeep();
          return std::nullopt;
        }
        // As the arrows to the item would leave it, then Enter.
        MoveHighlight(column, current, item);
        SetForeground(column.item_fore);
        return platform::CharKey(13);
      }
      case AreaPart::Frame:
        return std::nullopt;
      case AreaPart::Outside:
        break;
    }
    if (!OnShownBar(gesture.x, gesture.y)) return platform::CharKey(27);
    const std::uint8_t entry = BarEntryAt(gesture.x, gesture.y);
    if (entry == 0 || !column.left_right_allowed) return std::nullopt;
    clicked_bar_entry = entry;
    // The entry travels in clicked_bar_entry, and the Right key brings the loop below to the case
    // that passes it on.
    return platform::ExtendedKey(scan::Right);
  };

  for (;;) {
    SetForeground(column.item_fore);
    char key = 0;
    // Cleared before each read, so a Right typed on the keyboard hands on 0 and not the entry of a
    // click.
    clicked_bar_entry = 0;
    const KeyCommand command = ReadCommand(key, on_gesture);
    LastCommand = command;
    // Nothing stays pending past this point unless Left or Right sets it again; RunMenuBar would
    // take a leftover as its first command.
    PendingCommand = cmdNone;
    PendingBarEntry = 0;

    switch (command) {
      case cmdEnter:
        if (IsSelectable(column, current)) return MenuResult::Chosen;
        BadBeep();
        break;
      case cmdEsc:
        return MenuResult::Cancelled;
      case cmdF10:
        BackToMain = true;
        return MenuResult::BackToMain;
      case cmdUp:
      case cmdDown:
        if (current < column.items.size()) {
          MoveHighlight(column, current,
                        NextSelectable(column, current, command == cmdDown ? 1 : -1));
        }
        break;
      case cmdLeft:
      case cmdRight:
        // Where they are not allowed, both keys are ignored without a beep.
        if (column.left_right_allowed) {
          PendingCommand = command;
          PendingBarEntry = clicked_bar_entry;
          return MenuResult::LeftRight;
        }
        break;
      case cmdHome:
      case cmdEnd:
        if (column.home_end) {
          if (const auto item = EndItem(column, command == cmdEnd)) {
            MoveHighlight(column, current, *item);
          } else {
            BadBeep();
          }
          break;
        }
        [[fallthrough]];
      default:
        if (const auto item = HotKeyItem(column, key)) {
          MoveHighlight(column, current, *item);
          return MenuResult::Chosen;
        }
        BadBeep();
        break;
    }
  }
}

}  // namespace velkarn::toolkit
