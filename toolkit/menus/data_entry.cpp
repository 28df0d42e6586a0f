/*
 * Draws the value column of a pull-down menu and lets the user edit its rows. Both EditEntryValue
 * forms go through EditRow, which picks the current row, runs the line editor in the column or in
 * UserInputWindow, and hands accepted text to StoreEdited for parsing and storing. A row holds
 * only display text, so the caller's variable travels beside it as a ValueTarget. Editing leaves
 * the column undrawn, and PickNumber therefore calls DrawEntryValues on each pass of its loop.
 */
#include "toolkit/menus/data_entry.h"

#include <algorithm>

#include "platform/core/console.h"
#include "toolkit/help/error_box.h"
#include "toolkit/input/line_editor.h"
#include "toolkit/input/ranged_value.h"
#include "toolkit/input/value_parsing.h"
#include "toolkit/menus/hot_letter_mark.h"
#include "toolkit/screen/clipped_text.h"
#include "toolkit/screen/color_scheme.h"
#include "toolkit/screen/cursor_shape.h"
#include "toolkit/screen/popup_window.h"
#include "toolkit/screen/standard_windows.h"
#include "toolkit/screen/text_color.h"

namespace velkarn::toolkit {

namespace {

// The longest text a row keeps, and so the widest field edited in place.
constexpr std::uint8_t RowTextCapacity = 14;

std::uint8_t ItemCount(const PullDownMenu& menu) {
  // A Count of 0 becomes 1, so the clamp in CurrentItem has a valid upper bound and `item - 1`
  // cannot go below zero.
  return std::clamp<std::uint8_t>(menu.Count, 1, MaxMenuItems);
}

std::uint8_t CurrentItem(const PullDownMenu& menu) {
  return std::clamp<std::uint8_t>(menu.Current, 1, ItemCount(menu));
}

// Items count from 1 and rows from 0. ValueList must not be null here; both callers test it first.
EntryValue& Row(const PullDownMenu& menu, std::uint8_t item) { return menu.ValueList[item - 1]; }

void ApplyMaskDefault(PullDownMenu& menu) {
  const std::uint8_t count = ItemCount(menu);
  for (std::uint8_t i = 1; i <= count; ++i) {
    // One selectable item is enough to keep the caller's mask as it is.
    if (menu.Mask.IsSelectable(i)) return;
  }
  for (std::uint8_t i = 1; i <= count; ++i) menu.Mask.Set(i, SelectionMask::Selectable);
}

// A text longer than the column keeps its first `width` characters, the last two of them
// replaced by " >".
void CutToColumn(String<14>& text, int width) {
  if (width < 0) width = 0;
  if (static_cast<int>(text.size()) <= width) return;
  text.resize(static_cast<std::size_t>(width));
  // At width 5 "ABCDEFG" is first cut to "ABCDE" and then becomes "ABC >". At width 1 only ">" is
  // left, and at 0 the text is empty.
  if (width >= 2) text[text.size() - 2] = ' ';
  if (width >= 1) text[text.size() - 1] = '>';
}

void DrawValue(EntryValue& row, std::uint8_t item, int item_width, int column_width) {
  CutToColumn(row.Text, column_width);
  if (!MoveCursorInside(item_width + 1, item)) return;
  CutLine line;
  WriteCut(line, ' ');
  // With ItemWidth 10 and Width 20 the column is 8 wide: "42" gets 6 blanks of padding, and with
  // the blank on each side the line fills window columns 11 to 20.
  for (int i = static_cast<int>(row.Text.size()); i < column_width; ++i) WriteCut(line, ' ');
  WriteCut(line, row.Text);
  WriteCut(line, ' ');
}

// Lets the user edit a long string in UserInputWindow, after the item's label.
void EditInInputWindow(const PullDownMenu& menu, std::uint8_t item, std::uint8_t max_length,
                       ValueTarget target, LetterCase letters, String<80>& result,
                       std::uint8_t& editor_code) {
  OpenWindow(*UserInputWindow);
  platform::WriteText(ReadHotLetterMark(menu.Items[item - 1]).Shown);
  platform::WriteText(" : ");
  // Set after the label is written, so that only the edited text takes the input colours.
  SetForeground(InputForeColor);
  SetBackground(InputBackColor);
  // Taken from the variable because the row keeps at most 14 characters of a longer string.
  const String<80> starting_text = target.Text();
  EditLine(starting_text, max_length, result, editor_code, letters);
  CloseWindow(*UserInputWindow);
}

}  // namespace

void DrawEntryValues(PullDownMenu& menu) {
  if (SuppressWindows) return;
  ApplyMaskDefault(menu);
  const int column_width = ValueColumnWidth(menu);
  SetForeground(menu.ValueFore);
  SetBackground(menu.WindowBack);
  const std::uint8_t count = ItemCount(menu);
  if (menu.ValueList != nullptr) {
    for (std::uint8_t i = 1; i <= count; ++i) {
      DrawValue(Row(menu, i), i, menu.ItemWidth, column_width);
    }
  }
  for (std::uint8_t i = 1; i <= count; ++i) DrawMenuItem(menu, i);
  // Drawn last, over the plain form the loop has just given the same item.
  DrawMenuItemHighlighted(menu, menu.Current);
}

namespace {

// Reads the accepted text into `target`: the row's text takes its canonical form when stored.
// Without a range a number the type reads is stored as it is.
std::int16_t StoreEdited(const PullDownMenu& menu, std::uint8_t item, EntryValue& row,
                         String<80>& result, ValueTarget target, const ValueRange* range) {
  const std::uint8_t max_length = row.MaxLength;
  if (range == nullptr) {
    std::uint8_t parse_code = ParseInvalid;
    ParseValue(result, max_length, row.ValueType, parse_code, target);
    if (parse_code == ParseAccepted) {
      row.Text = result;
    } else if (parse_code == ParseInvalid) {
      ErrorNumber = InvalidInputError;
      ShowError();
    }
    // Returned unconverted, so the parser's codes must keep the same numbers as the Entry result
    // codes.
    return parse_code;
  }
  switch (ParseValueInRange(result, max_length, row.ValueType, *range, target)) {
    case RangedParse::Stored:
      // Copied only after the parse has stored the value, so a refused entry leaves the row's text
      // alone.
      row.Text = result;
      return EntryStored;
    case RangedParse::Invalid:
      ErrorNumber = InvalidInputError;
      ShowError();
      return EntryInvalid;
    case RangedParse::OutOfRange:
      ShowError(RangeErrorText(ReadHotLetterMark(menu.Items[item - 1]).Shown, row.ValueType, *range,
                               max_length, 2));
      return EntryInvalid;
    case RangedParse::NoTarget:
      break;
  }
  return EntryNoTarget;
}

void EditRow(PullDownMenu& menu, std::int16_t& result_code, ValueTarget target, LetterCase letters,
             const ValueRange* range) {
  // Tested before the cursor and colours are touched, so this exit has nothing to restore.
  if (menu.ValueList == nullptr) {
    result_code = EntryCancelled;
    return;
  }
  ShowCursor();
  const std::uint8_t saved_color = CurrentColor;
  SetForeground(InputForeColor);
  SetBackground(InputBackColor);

  // The field always ends at the column's last column, where the row's text ends; only its
  // width is bounded by what a row can hold.
  const int column_width = ValueColumnWidth(menu);
  const std::uint8_t field_limit =
      std::min(static_cast<std::uint8_t>(column_width), RowTextCapacity);
  const std::uint8_t item = CurrentItem(menu);
  EntryValue& row = Row(menu, item);
  const std::uint8_t max_length = row.MaxLength;

  String<80> result;
  std::uint8_t editor_code = 1;
  if (max_length <= field_limit) {
    // With ItemWidth 10, a column of 8 and MaxLength 3 the field starts at 17 and covers 17 to 19,
    // the column's last three places.
    platform::MoveCursor(menu.ItemWidth + 2 + column_width - max_length, item);
    EditLine(row.Text, max_length, result, editor_code, letters);
  } else if (row.ValueType == vtString) {
    EditInInputWindow(menu, item, max_length, target, letters, result, editor_code);
  }

  // A number too wide for the column enters neither branch above; editor_code keeps its initial 1
  // and the edit counts as cancelled.
  result_code = editor_code == EditAccepted ? StoreEdited(menu, item, row, result, target, range)
                                            : EntryCancelled;

  HideCursor();
  CurrentColor = saved_color;
}

}  // namespace

void EditEntryValue(PullDownMenu& menu, std::int16_t& result_code, ValueTarget target,
                    LetterCase letters) {
  EditRow(menu, result_code, target, letters, nullptr);
}

void EditEntryValue(PullDownMenu& menu, std::int16_t& result_code, ValueTarget target,
                    const ValueRange& range, LetterCase letters) {
  EditRow(menu, result_code, target, letters, &range);
}

void CycleOption(const OptionList& options, std::uint8_t& option) {
  const std::uint8_t count = std::clamp<std::uint8_t>(options.Count, 1, 3);
  // With three options 1, 2, 3 step to 2, 3, 1; an option of 0 or 7 also gives 1.
  option = option >= 1 && option < count ? static_cast<std::uint8_t>(option + 1) : 1;
}

void PickNumber(std::int32_t& result, std::int32_t& special, PullDownMenu& menu) {
  const std::uint8_t last = ItemCount(menu);
  OpenPullDown(menu);
  for (;;) {
    DrawEntryValues(menu);
    const std::uint8_t choice = RunPullDown(menu);
    if (choice == 0) break;
    if (choice < last) {
      std::int32_t number = 0;
      // An item whose text cannot be read as an integer yields 0.
      if (!ReadInteger(menu.Items[choice - 1], number)) number = 0;
      result = number;
      break;
    }
    std::int16_t code = EntryCancelled;
    EditEntryValue(menu, code, special);
    // Any other code falls through to the next pass, which redraws the values and runs the menu
    // again with `result` unchanged.
    if (code == EntryStored) {
      result = special;
      break;
    }
  }
  ClosePullDown(menu);
}

}  // namespace velkarn::toolkit
