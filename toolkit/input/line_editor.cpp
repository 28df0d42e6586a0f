/*
 * Runs a one-line input field at the cursor: the field is painted once, then a loop reads commands
 * until Enter or Esc ends it. The text lives in the caller's result and the cursor in a 1-based
 * position, which both the command loop and the click handler change. Edits go to the text first
 * and are then painted. Drawing uses window coordinates, whereas clicks are compared with screen
 * cells.
 */
#include "toolkit/input/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/core/console.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/key_command.h"
#include "toolkit/screen/mouse_gestures.h"
#include "toolkit/screen/read_command.h"

namespace velkarn::toolkit {

namespace {

struct FieldOrigin {
  std::uint8_t column;
  std::uint8_t row;
};

void WriteBlanks(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) platform::WriteChar(' ');
}

// Position 1 is the origin itself: with the origin in column 10, position 3 is column 12.
void MoveTo(FieldOrigin origin, std::uint16_t pos) {
  platform::MoveCursor(origin.column + pos - 1, origin.row);
}

// Positions are 1-based; a position outside the text deletes nothing.
void DeleteAt(String<80>& text, std::uint16_t pos) {
  if (pos < 1 || pos > text.size()) return;
  // Index pos is the character after the deleted one: "ABCD" with pos 2 becomes "ACDD", and the
  // resize leaves "ACD".
  for (std::size_t i = pos; i < text.size(); ++i) text[i - 1] = text[i];
  text.resize(text.size() - 1);
}

void InsertBlankAt(String<80>& text, std::uint16_t pos) {
  if (pos < 1 || pos > text.size() || text.size() == text.max_size()) return;
  text.resize(text.size() + 1);
  // Copies from the end down, so no character is overwritten before it has moved: "ABC" with pos 2
  // becomes "ABBC", then "A BC".
  for (std::size_t i = text.size() - 1; i >= pos; --i) text[i] = text[i - 1];
  text[pos - 1] = ' ';
}

// Blanks the old text and one cell more, then writes the text anew from the origin.
void Repaint(FieldOrigin origin, const String<80>& text, std::size_t old_length) {
  MoveTo(origin, 1);
  WriteBlanks(old_length + 1);
  MoveTo(origin, 1);
  platform::WriteText(text.view());
}

// The field's cells on the screen: columns x1..x2 of row y, cut at the window's right edge.
struct FieldCells {
  int x1, x2, y;
};

FieldCells FieldOnScreen(FieldOrigin origin, std::uint8_t field_width) {
  // The origin counts from the window's corner: column 5 in a window starting at screen column 11
  // is screen column 15.
  const platform::OutputWindow window = platform::GetOutputWindow();
  const int x1 = window.x1 + origin.column - 1;
  const int x2 = std::min<int>(x1 + field_width - 1, window.x2);
  return FieldCells{x1, x2, window.y1 + origin.row - 1};
}

}  // namespace

void EditLineWithin(String<80> initial_text, std::uint8_t field_width, std::size_t capacity,
                    String<80>& result, std::uint8_t& result_code, LetterCase letters) {
  if (capacity < 1) capacity = 1;
  if (capacity > 80) capacity = 80;
  // Typing and Ins are bounded by the field width alone, so this cut is what keeps them within the
  // capacity.
  if (field_width > capacity) field_width = static_cast<std::uint8_t>(capacity);
  if (initial_text.size() > capacity) initial_text.resize(capacity);

  const FieldOrigin origin{platform::CursorColumn(), platform::CursorRow()};
  WriteBlanks(field_width);
  MoveTo(origin, 1);
  platform::WriteText(initial_text.view().substr(0, field_width));
  MoveTo(origin, 1);

  result = initial_text;
  // Stays between 1 and the text's length + 1, which the indexing below relies on.
  std::uint16_t pos = 1;
  // A click in the field puts the cursor there, but never past the end of the text + 1.
  const FieldCells field = FieldOnScreen(origin, field_width);
  const auto on_gesture = [&](const MouseGesture& gesture) -> GestureKey {
    if (gesture.kind != GestureKind::Click || gesture.y != field.y || gesture.x < field.x1 ||
        gesture.x > field.x2) {
      return std::nullopt;
    }
    pos = static_cast<std::uint16_t>(std::min<std::size_t>(
        static_cast<std::size_t>(gesture.x - field.x1 + 1), result.size() + 1));
    // Needed here because the loop places the cursor only after a command, and a click yields
    // none.
    MoveTo(origin, pos);
    return std::nullopt;
  };
  for (;;) {
    // Taken before the edit, so that Repaint blanks the old length.
    const std::size_t len = result.size();
    char key = 0;
    const KeyCommand command = ReadCommand(key, on_gesture, letters);
    switch (command) {
      case cmdEnter:
        result_code = EditAccepted;
        return;
      case cmdEsc:
        result_code = EditCancelled;
        result.clear();
        return;
      case cmdLeft:
        if (pos > 1) {
          --pos;
        } else {
          BadBeep();
        }
        break;
      case cmdRight:
        if (len >= pos) {
          ++pos;
        } else {
          BadBeep();
        }
        break;
      case cmdHome:
        pos = 1;
        break;
      case cmdEnd:
        // In a field of width 10, 4 characters give position 5, but 10 give position 10, where
        // typing still replaces the last character.
        pos = static_cast<std::uint16_t>(len < field_width ? len + 1 : len);
        if (pos < 1) pos = 1;  // an empty text in a field of width 0
        break;
      case cmdBackspace:
        if (pos > 1) {
          --pos;
          DeleteAt(result, pos);
          Repaint(origin, result, len);
        } else {
          BadBeep();
        }
        break;
      case cmdIns:
        // Ins opens a single blank at the cursor and switches no mode; typing then overwrites that
        // blank.
        if (len < field_width && pos <= len) {
          InsertBlankAt(result, pos);
          Repaint(origin, result, len);
        } else {
          BadBeep();
        }
        break;
      case cmdDel:
        if (len > 0) {
          DeleteAt(result, pos);
          Repaint(origin, result, len);
        } else {
          BadBeep();
        }
        break;
      default:
        if (pos <= field_width && !ExtendedKey) {
          // A character typed at position 1 replaces the whole text, also after Home: "ABC"
          // becomes "X". Elsewhere it appends or overwrites one character.
          if (pos == 1) {
            MoveTo(origin, 1);
            WriteBlanks(field_width);
            MoveTo(origin, 1);
            result.clear();
            result.push_back(key);
          } else if (pos == len + 1) {
            result.push_back(key);
          } else {
            result[pos - 1] = key;
          }
          ++pos;
          platform::WriteChar(static_cast<std::uint8_t>(key));
        } else {
          BadBeep();
        }
        break;
    }
    MoveTo(origin, pos);
  }
}

}  // namespace velkarn::toolkit
