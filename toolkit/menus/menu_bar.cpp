#include "toolkit/menus/menu_bar.h"

#include <algorithm>
#include <string_view>

#include "platform/console.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/text_color.h"

namespace toolkit {

namespace {

constexpr int EntryWidth = 13;

bool IsEntryNumber(std::uint8_t entry) { return entry >= 1 && entry <= MaxBarEntries; }

int EntryColumn(std::uint8_t entry) { return EntryWidth * (entry - 1) + 1; }

std::uint8_t EntriesInUse(const MenuBar& bar) {
  return static_cast<std::uint8_t>(std::clamp<int>(bar.Count, 1, MaxBarEntries));
}

std::uint8_t CurrentEntry(const MenuBar& bar, std::uint8_t entries) {
  return std::clamp<std::uint8_t>(bar.Current, 1, entries);
}

// Position (1-based) of the first occurrence of `key` among the first `entries` hot keys, or 0.
std::uint8_t HotKeyPosition(const MenuBar& bar, std::uint8_t entries, char key) {
  const std::string_view keys = bar.HotKeys.view().substr(0, entries);
  const std::size_t found = keys.find(key);
  return found == std::string_view::npos ? 0 : static_cast<std::uint8_t>(found + 1);
}

void MoveHighlight(std::uint8_t& entry, std::uint8_t to, std::uint8_t row, const MenuBar& bar) {
  DrawBarItem(entry, row, bar);
  entry = to;
  DrawBarItemHighlighted(entry, row, bar);
}

}  // namespace

void DrawBarItem(std::uint8_t entry, std::uint8_t row, const MenuBar& bar) {
  if (!IsEntryNumber(entry)) return;
  const String<13>& text = bar.Items[entry - 1];
  SetBackground(ListBackColor);
  SetForeground(ListForeColor);
  platform::MoveCursor(EntryColumn(entry), row);
  platform::WriteText(text);
  if (text.empty()) return;
  SetForeground(HotKeyColor);
  platform::MoveCursor(EntryColumn(entry), row);
  platform::WriteChar(static_cast<std::uint8_t>(text[0]));
}

void DrawBarItemHighlighted(std::uint8_t entry, std::uint8_t row, const MenuBar& bar) {
  if (!IsEntryNumber(entry)) return;
  SetForeground(HighForeColor);
  SetBackground(HighBackColor);
  platform::MoveCursor(EntryColumn(entry), row);
  platform::WriteText(bar.Items[entry - 1]);
}

void DrawMenuBar(std::uint8_t row, const MenuBar& bar) {
  const std::uint8_t saved_color = CurrentColor;
  SetForeground(ListForeColor);
  SetBackground(ListBackColor);
  platform::MoveCursor(1, row);
  platform::ClearToEndOfLine();
  const std::uint8_t entries = EntriesInUse(bar);
  for (std::uint8_t entry = 1; entry <= entries; ++entry) DrawBarItem(entry, row, bar);
  DrawBarItemHighlighted(CurrentEntry(bar, entries), row, bar);
  CurrentColor = saved_color;
}

std::uint8_t RunMenuBar(std::uint8_t row, MenuBar& bar) {
  const std::uint8_t saved_color = CurrentColor;
  const std::uint8_t entries = EntriesInUse(bar);
  std::uint8_t entry = CurrentEntry(bar, entries);
  std::uint8_t result = 0;
  while (result == 0) {
    KeyCommand command;
    bool have_key = false;
    char key = 0;
    if (PendingCommand != cmdNone) {
      command = PendingCommand;
    } else {
      command = ReadCommand(key);
      have_key = true;
    }
    LastCommand = command;
    switch (command) {
      case cmdEnter:
        PendingCommand = cmdNone;
        result = entry;
        break;
      case cmdLeft:
        if (PendingCommand != cmdNone) PendingCommand = cmdEnter;
        MoveHighlight(entry, entry == 1 ? entries : static_cast<std::uint8_t>(entry - 1), row,
                      bar);
        break;
      case cmdRight:
        if (PendingCommand != cmdNone) PendingCommand = cmdEnter;
        MoveHighlight(entry, entry == entries ? 1 : static_cast<std::uint8_t>(entry + 1), row,
                      bar);
        break;
      // A pending command other than Enter or an arrow sideways is used up here and below, so
      // it cannot come back on every pass.
      case cmdUp:
      case cmdDown:
        PendingCommand = cmdNone;
        break;
      default: {
        PendingCommand = cmdNone;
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
  bar.Current = entry;
  CurrentColor = saved_color;
  return result;
}

}  // namespace toolkit
