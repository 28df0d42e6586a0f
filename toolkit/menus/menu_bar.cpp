/*
 * Draws a one-row menu bar of fixed-width entries and runs the choice among them by key, click or
 * pending command. DrawMenuBar and RunMenuBar both record in menu_bar_state where the bar stands
 * and what its entries read; BarEntryAt and OnShownBar answer from that record and the characters
 * now on the screen, without needing the MenuBar. A pending Left or Right makes RunMenuBar step
 * sideways and choose the entry it reaches without waiting for a key.
 */
#include "toolkit/menus/menu_bar.h"

#include <algorithm>
#include <string_view>

#include "platform/core/console.h"
#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/screen_labels.h"
#include "toolkit/screen/text_color.h"
#include "toolkit/screen/upper_case.h"

namespace velkarn::toolkit {

namespace {

constexpr int EntryWidth = 13;

bool IsEntryNumber(std::uint8_t entry) { return entry >= 1 && entry <= MaxBarEntries; }

// Columns count from 1: entry 1 starts at column 1, entry 2 at 14, entry 3 at 27.
int EntryColumn(std::uint8_t entry) { return EntryWidth * (entry - 1) + 1; }

std::uint8_t EntriesInUse(const MenuBar& bar) {
  // At least 1 even for a Count of 0, because CurrentEntry clamps to 1..entries and std::clamp
  // needs a lower bound no greater than the upper.
  return static_cast<std::uint8_t>(std::clamp<int>(bar.Count, 1, MaxBarEntries));
}

std::uint8_t CurrentEntry(const MenuBar& bar, std::uint8_t entries) {
  return std::clamp<std::uint8_t>(bar.Current, 1, entries);
}

// The entry's text as drawn, its hot-letter mark taken out.
MarkedText EntryText(const MenuBar& bar, std::uint8_t entry) {
  return ReadHotLetterMark(bar.Items[entry - 1]);
}

// Where the entry's hot letter stands in its drawn text: the marked letter, or the first.
std::size_t HotLetterPlace(const MarkedText& text) {
  return text.HotLetter < text.Shown.size() ? text.HotLetter : 0;
}

// The first of the first `entries` entries whose hot key `key` is, or 0: a marked entry's is
// its marked letter, upper-cased as keys arrive, any other's its character in HotKeys.
std::uint8_t HotKeyPosition(const MenuBar& bar, std::uint8_t entries, char key) {
  for (std::uint8_t entry = 1; entry <= entries; ++entry) {
    const MarkedText text = EntryText(bar, entry);
    // A character in HotKeys is compared as it stands, without upper-casing, and an unmarked entry
    // past the end of HotKeys has no hot key. Where two entries share a key, the lower-numbered
    // one gets it.
    const bool hot = text.HotLetter < text.Shown.size()
                         ? UpperCase(static_cast<std::uint8_t>(text.Shown[text.HotLetter])) ==
                               static_cast<std::uint8_t>(key)
                         : entry <= bar.HotKeys.size() && bar.HotKeys[entry - 1] == key;
    if (hot) return entry;
  }
  return 0;
}

// The old entry is redrawn plain before the new one is highlighted; in this order a move onto the
// same entry leaves it highlighted. `entry` is the caller's own variable and changes with the
// screen.
void MoveHighlight(std::uint8_t& entry, std::uint8_t to, std::uint8_t row, const MenuBar& bar) {
  DrawBarItem(entry, row, bar);
  entry = to;
  DrawBarItemHighlighted(entry, row, bar);
}

// Keeps where the bar stands, drawn on row `row` of the output window.
void RememberShownBar(std::uint8_t row, const MenuBar& bar, std::uint8_t entries) {
  const platform::OutputWindow window = platform::GetOutputWindow();
  MenuBarState& shown = menu_bar_state;
  // Starting from a fresh record drops the texts of an earlier bar that had more entries.
  shown = MenuBarState{};
  for (std::uint8_t entry = 1; entry <= entries; ++entry) {
    shown.ShownItems[entry - 1] = EntryText(bar, entry).Shown;
  }
  shown.ShownEntries = entries;
  // Turns a window row into a screen row: row 2 in a window whose top is 3 is screen row 4.
  shown.ShownRow = static_cast<std::uint8_t>(window.y1 + row - 1);
  shown.ShownLeft = window.x1;
  shown.ShownRight = window.x2;
}

// The screen columns entry `entry` of the shown bar covers, and whether its text stands there.
struct ShownEntry {
  int x1, x2;
  bool on_screen;
};

ShownEntry ShownEntryPlace(std::uint8_t entry) {
  const MenuBarState& shown = menu_bar_state;
  const std::string_view text = shown.ShownItems[entry - 1].view();
  const int x1 = shown.ShownLeft + EntryColumn(entry) - 1;
  // With ShownLeft 1, "Edit" as entry 2 covers columns 14 to 17. An empty text gives x2 = x1 - 1
  // and so never counts as on the screen.
  const int x2 = std::min<int>(x1 + static_cast<int>(text.size()) - 1, shown.ShownRight);
  bool on_screen = x1 <= x2 && shown.ShownRow >= 1 && shown.ShownRow <= platform::ScreenRows;
  for (int x = x1; on_screen && x <= x2; ++x) {
    // One differing cell is enough to rule the entry out, so an entry that something else has been
    // drawn over takes no clicks.
    on_screen = ScreenCharAt(x, shown.ShownRow) == static_cast<std::uint8_t>(text[x - x1]);
  }
  return ShownEntry{x1, x2, on_screen};
}

}  // namespace

std::uint8_t BarEntryAt(int x, int y) {
  const MenuBarState& shown = menu_bar_state;
  if (y != shown.ShownRow) return 0;
  for (std::uint8_t entry = 1; entry <= shown.ShownEntries; ++entry) {
    const ShownEntry place = ShownEntryPlace(entry);
    if (place.on_screen && x >= place.x1 && x <= place.x2) return entry;
  }
  return 0;
}

bool OnShownBar(int x, int y) {
  const MenuBarState& shown = menu_bar_state;
  if (y != shown.ShownRow || x < shown.ShownLeft || x > shown.ShownRight) return false;
  for (std::uint8_t entry = 1; entry <= shown.ShownEntries; ++entry) {
    // One entry still readable is enough; the gaps between entries then count as part of the bar
    // too, though BarEntryAt gives 0 for them.
    if (ShownEntryPlace(entry).on_screen) return true;
  }
  return false;
}

void DrawBarItem(std::uint8_t entry, std::uint8_t row, const MenuBar& bar) {
  if (!IsEntryNumber(entry)) return;
  const MarkedText text = EntryText(bar, entry);
  SetBackground(ListBackColor);
  SetForeground(ListForeColor);
  platform::MoveCursor(EntryColumn(entry), row);
  platform::WriteText(text.Shown);
  // An empty text has no character for the hot letter's index, which HotLetterPlace would still
  // give as 0.
  if (text.Shown.empty()) return;
  const std::size_t hot = HotLetterPlace(text);
  SetForeground(HotKeyColor);
  platform::MoveCursor(EntryColumn(entry) + static_cast<int>(hot), row);
  platform::WriteChar(static_cast<std::uint8_t>(text.Shown[hot]));
}

// The whole text gets one colour pair, hot letter included, so taking the highlight off needs a
// full DrawBarItem.
void DrawBarItemHighlighted(std::uint8_t entry, std::uint8_t row, const MenuBar& bar) {
  if (!IsEntryNumber(entry)) return;
  SetForeground(HighForeColor);
  SetBackground(HighBackColor);
  platform::MoveCursor(EntryColumn(entry), row);
  platform::WriteText(EntryText(bar, entry).Shown);
}

void DrawMenuBar(std::uint8_t row, const MenuBar& bar) {
  // The drawing calls below change the current colour, and the caller gets its own back at the
  // end.
  const std::uint8_t saved_color = CurrentColor;
  SetForeground(ListForeColor);
  SetBackground(ListBackColor);
  platform::MoveCursor(1, row);
  platform::ClearToEndOfLine();
  const std::uint8_t entries = EntriesInUse(bar);
  for (std::uint8_t entry = 1; entry <= entries; ++entry) DrawBarItem(entry, row, bar);
  DrawBarItemHighlighted(CurrentEntry(bar, entries), row, bar);
  RememberShownBar(row, bar, entries);
  CurrentColor = saved_color;
}

std::uint8_t RunMenuBar(std::uint8_t row, MenuBar& bar) {
  const std::uint8_t saved_color = CurrentColor;
  const std::uint8_t entries = EntriesInUse(bar);
  std::uint8_t entry = CurrentEntry(bar, entries);
  // The bar is recorded here but not drawn: clicks find an entry only if its text already stands
  // on this row.
  RememberShownBar(row, bar, entries);
  // A click on an entry highlights it and chooses it.
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    if (gesture.kind != GestureKind::Click) return std::nullopt;
    const std::uint8_t clicked = BarEntryAt(gesture.x, gesture.y);
    if (clicked == 0) return std::nullopt;
    MoveHighlight(entry, clicked, row, bar);
    // The click is answered with a carriage return, the Enter character; `entry`, captured by
    // reference, is already the clicked one.
    return platform::CharKey(13);
  };
  std::uint8_t result = 0;
  // Only Enter or a hot key sets `result`, so the loop runs until an entry is chosen and 0 is
  // never returned.
  while (result == 0) {
    KeyCommand command;
    bool have_key = false;
    char key = 0;
    std::uint8_t pending_entry = 0;
    if (PendingCommand != cmdNone) {
      command = PendingCommand;
      pending_entry = PendingBarEntry;
    } else {
      command = ReadCommand(key, on_gesture);
      have_key = true;
    }
    // Cleared on every pass, after the copy above, so that a clicked entry steers only the command
    // it came with.
    PendingBarEntry = 0;
    LastCommand = command;
    switch (command) {
      case cmdEnter:
        PendingCommand = cmdNone;
        result = entry;
        break;
      case cmdLeft:
      case cmdRight: {
        // Wraps at both ends: of 4 entries, Left from 1 goes to 4 and Right from 4 goes to 1.
        std::uint8_t to = command == cmdLeft
                              ? (entry == 1 ? entries : static_cast<std::uint8_t>(entry - 1))
                              : (entry == entries ? 1 : static_cast<std::uint8_t>(entry + 1));
        if (PendingCommand != cmdNone) {
          // Leaves Enter for the next pass, which then chooses the entry moved to: a pending
          // cmdRight at entry 2 of 4 moves to 3 and returns 3, or moves to 4 and returns 4 if that
          // entry was clicked.
          PendingCommand = cmdEnter;
          if (pending_entry >= 1 && pending_entry <= entries) to = pending_entry;
        }
        MoveHighlight(entry, to, row, bar);
        break;
      }
      // A pending command other than Enter or an arrow sideways is used up here and below, so
      // it cannot come back on every pass.
      case cmdUp:
      case cmdDown:
        PendingCommand = cmdNone;
        break;
      default: {
        PendingCommand = cmdNone;
        // `key` holds a character only after ReadCommand; a pending command that ends up here
        // matches no entry and beeps.
        const std::uint8_t position = have_key ? HotKeyPosition(bar, entries, key) : 0;
        if (position > 0) {
          MoveHighlight(entry, position, row, bar);
          result = position;
        } else {
          BadBeep();
        }
        break;
      }
    }
  }
  // Equals `result` by now, and is where the next draw or run of this bar puts the highlight.
  bar.Current = entry;
  CurrentColor = saved_color;
  return result;
}

}  // namespace velkarn::toolkit
