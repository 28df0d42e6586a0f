#include "toolkit/menus/pull_down_menu.h"

#include "platform/core/console.h"
#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/clipped_text.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/framed_area.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/read_command.h"
#include "toolkit/screen/text_color.h"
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

// The item's text as drawn, its hot-letter mark taken out.
MarkedText ItemText(const PullDownMenu& menu, std::uint8_t item) {
  return ReadHotLetterMark(menu.Items[item - 1]);
}

// Blanks in front of an item written right-aligned in ItemWidth columns.
std::uint8_t Padding(const PullDownMenu& menu, std::size_t length) {
  return length < menu.ItemWidth ? ToByte(menu.ItemWidth - length) : 0;
}

// Puts the cursor at the start of the item's row and writes the item right-aligned.
void WriteItem(const PullDownMenu& menu, std::uint8_t item) {
  const MarkedText text = ItemText(menu, item);
  platform::MoveCursor(1, item);
  CutLine line;
  for (std::uint8_t i = Padding(menu, text.Shown.size()); i > 0; --i) WriteCut(line, ' ');
  WriteCut(line, text.Shown);
}

// Where the item's hot letter stands in its drawn text: the marked letter, or without a mark
// the first letter that is its hot key; NoMark for none.
std::size_t HotLetterPlace(const PullDownMenu& menu, const MarkedText& text, std::uint8_t item) {
  if (text.HotLetter < text.Shown.size()) return text.HotLetter;
  if (text.HotLetter != MarkedText::NoMark || menu.HotKeys.size() < item) {
    return MarkedText::NoMark;
  }
  const std::uint8_t hot_key = UpperCase(static_cast<std::uint8_t>(menu.HotKeys[item - 1]));
  for (std::size_t j = 0; j < text.Shown.size(); ++j) {
    if (UpperCase(static_cast<std::uint8_t>(text.Shown[j])) == hot_key) return j;
  }
  return MarkedText::NoMark;
}

void WriteHotLetter(const PullDownMenu& menu, std::uint8_t item) {
  const MarkedText text = ItemText(menu, item);
  const std::size_t j = HotLetterPlace(menu, text, item);
  if (j == MarkedText::NoMark) return;
  SetForeground(HotKeyColor);
  if (MoveCursorInside(Padding(menu, text.Shown.size()) + static_cast<int>(j) + 1, item)) {
    CutLine line;
    // A marked letter is drawn as the text has it; the first match of the hot key upper-cased.
    const std::uint8_t letter = static_cast<std::uint8_t>(text.Shown[j]);
    WriteCut(line, j == text.HotLetter ? letter : UpperCase(letter));
  }
  platform::MoveCursor(1, item);
}

// Where the frame stands: columns X .. X + Width + 1 and rows Y .. Y + Count + 1, kept on the
// screen.
FramedArea AreaOf(const PullDownMenu& menu) {
  return PlaceFramedArea(menu.X, menu.Y, menu.Width, ItemCount(menu));
}

// Item 1 is always selectable, and Current always names a selectable item of the menu.
void SettleCurrent(PullDownMenu& menu) {
  menu.Mask.Set(1, SelectionMask::Selectable);
  menu.Current = ItemNumber(menu, menu.Current);
  if (!menu.Mask.IsSelectable(menu.Current)) menu.Current = 1;
}

// Whether `key` is the hot key of the item: its marked letter, upper-cased as keys arrive,
// or without a mark its character in HotKeys.
bool IsHotKeyOf(const PullDownMenu& menu, std::uint8_t item, char key) {
  const MarkedText text = ItemText(menu, item);
  if (text.HotLetter < text.Shown.size()) {
    return UpperCase(static_cast<std::uint8_t>(text.Shown[text.HotLetter])) ==
           static_cast<std::uint8_t>(key);
  }
  return item <= menu.HotKeys.size() && menu.HotKeys[item - 1] == key;
}

// The item a hot key chooses, the first one it belongs to, or 0 when the key chooses none or
// that item is masked.
std::uint8_t HotKeyItem(const PullDownMenu& menu, char key) {
  for (std::uint8_t item = 1; item <= ItemCount(menu); ++item) {
    if (IsHotKeyOf(menu, item, key)) return menu.Mask.IsSelectable(item) ? item : 0;
  }
  return 0;
}

// The next selectable item from `item` in steps of +1 or -1, wrapping at both ends; item 1
// is selectable, so the search always ends.
std::uint8_t NextSelectable(const PullDownMenu& menu, std::uint8_t item, int step) {
  const std::uint8_t count = ItemCount(menu);
  do {
    if (step > 0) {
      item = item >= count ? 1 : ToByte(item + 1);
    } else {
      item = item <= 1 ? count : ToByte(item - 1);
    }
  } while (!menu.Mask.IsSelectable(item));
  return item;
}

}  // namespace

void DrawMenuItem(const PullDownMenu& menu, std::uint8_t item) {
  item = ItemNumber(menu, item);
  SetBackground(menu.ItemBack);
  if (menu.Mask.IsSelectable(item)) {
    SetForeground(menu.ItemFore);
    WriteItem(menu, item);
    WriteHotLetter(menu, item);
  } else {
    SetForeground(menu.MaskedFore);
    WriteItem(menu, item);
  }
}

void DrawMenuItemHighlighted(const PullDownMenu& menu, std::uint8_t item) {
  item = ItemNumber(menu, item);
  SetForeground(menu.HighFore);
  SetBackground(menu.HighBack);
  WriteItem(menu, item);
  platform::MoveCursor(1, item);
}

void OpenPullDown(PullDownMenu& menu) {
  if (SuppressWindows) return;
  const FramedArea area = AreaOf(menu);
  OpenFramedArea(area, {menu.FrameFore, menu.FrameBack, menu.Title}, menu.Buffer, menu.SavedWindow);
  SetBackground(menu.WindowBack);
  platform::ClearWindow();
  // The item window: the interior and the right frame column.
  const ScreenRect& inside = area.interior;
  platform::SetOutputWindow(inside.x1, inside.y1, ShownRight(area.frame), inside.y2);

  SettleCurrent(menu);
  for (std::uint8_t item = 1; item <= ItemCount(menu); ++item) DrawMenuItem(menu, item);
  DrawMenuItemHighlighted(menu, menu.Current);
}

std::uint8_t RunPullDown(PullDownMenu& menu) {
  SettleCurrent(menu);
  std::uint8_t current = menu.Current;
  DrawMenuItemHighlighted(menu, current);

  const FramedArea area = AreaOf(menu);
  std::uint8_t clicked_bar_entry = 0;
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    namespace scan = platform::scan;
    if (gesture.kind != GestureKind::Click) {
      return platform::ExtendedKey(gesture.kind == GestureKind::WheelUp ? scan::Up : scan::Down);
    }
    switch (PartAt(area, gesture.x, gesture.y)) {
      case AreaPart::Interior: {
        const int item = gesture.y - area.interior.y1 + 1;
        if (item > ItemCount(menu)) return std::nullopt;
        if (!menu.Mask.IsSelectable(ToByte(item))) {
          BadBeep();
          return std::nullopt;
        }
        // As the arrows to the item would leave it, then Enter.
        DrawMenuItem(menu, current);
        current = ToByte(item);
        DrawMenuItemHighlighted(menu, current);
        SetForeground(menu.ItemFore);
        return platform::CharKey(13);
      }
      case AreaPart::Frame:
        return std::nullopt;
      case AreaPart::Outside:
        break;
    }
    if (!OnShownBar(gesture.x, gesture.y)) return platform::CharKey(27);
    const std::uint8_t entry = BarEntryAt(gesture.x, gesture.y);
    if (entry == 0 || !menu.LeftRightAllowed) return std::nullopt;
    clicked_bar_entry = entry;
    return platform::ExtendedKey(scan::Right);
  };

  std::uint8_t result = 0;
  for (bool finished = false; !finished;) {
    SetForeground(menu.ItemFore);
    char key = 0;
    clicked_bar_entry = 0;
    const KeyCommand command = ReadCommand(key, on_gesture);
    LastCommand = command;
    PendingCommand = cmdNone;
    PendingBarEntry = 0;

    switch (command) {
      case cmdEnter:
        result = current;
        finished = true;
        break;
      case cmdEsc:
        finished = true;
        break;
      case cmdF10:
        BackToMain = true;
        finished = true;
        break;
      case cmdUp:
      case cmdDown:
        DrawMenuItem(menu, current);
        current = NextSelectable(menu, current, command == cmdDown ? 1 : -1);
        DrawMenuItemHighlighted(menu, current);
        break;
      case cmdLeft:
      case cmdRight:
        if (menu.LeftRightAllowed) {
          PendingCommand = command;
          PendingBarEntry = clicked_bar_entry;
          finished = true;
        }
        break;
      default:
        if (const std::uint8_t item = HotKeyItem(menu, key); item != 0) {
          DrawMenuItem(menu, current);
          current = item;
          result = item;
          DrawMenuItemHighlighted(menu, current);
          finished = true;
        } else {
          BadBeep();
        }
        break;
    }
  }
  menu.Current = current;
  return result;
}

void ClosePullDown(PullDownMenu& menu) {
  if (SuppressWindows) return;
  CloseFramedArea(AreaOf(menu), menu.Buffer, menu.SavedWindow);
}

}  // namespace velkarn::toolkit
