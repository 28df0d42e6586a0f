#include "toolkit/input/line_editor.h"

#include <cstddef>
#include <cstdint>

#include "platform/console.h"
#include "toolkit/screen/beeps.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/key_command.h"
#include "toolkit/screen/read_command.h"

namespace toolkit {

namespace {

struct FieldOrigin {
  std::uint8_t column;
  std::uint8_t row;
};

void WriteBlanks(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) platform::WriteChar(' ');
}

void MoveTo(FieldOrigin origin, std::uint16_t pos) {
  platform::MoveCursor(origin.column + pos - 1, origin.row);
}

// Positions are 1-based; a position outside the text deletes nothing.
void DeleteAt(String<80>& text, std::uint16_t pos) {
  if (pos < 1 || pos > text.size()) return;
  for (std::size_t i = pos; i < text.size(); ++i) text[i - 1] = text[i];
  text.resize(text.size() - 1);
}

void InsertBlankAt(String<80>& text, std::uint16_t pos) {
  if (pos < 1 || pos > text.size() || text.size() == text.max_size()) return;
  text.resize(text.size() + 1);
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

}  // namespace

void EditLineWithin(String<80> InitialText, std::uint8_t FieldWidth, std::size_t capacity,
                    String<80>& Result, std::uint8_t& ResultCode) {
  if (capacity < 1) capacity = 1;
  if (capacity > 80) capacity = 80;
  if (FieldWidth > capacity) FieldWidth = static_cast<std::uint8_t>(capacity);
  if (InitialText.size() > capacity) InitialText.resize(capacity);

  const FieldOrigin origin{platform::CursorColumn(), platform::CursorRow()};
  WriteBlanks(FieldWidth);
  MoveTo(origin, 1);
  platform::WriteText(InitialText.view().substr(0, FieldWidth));
  MoveTo(origin, 1);

  Result = InitialText;
  std::uint16_t pos = 1;
  for (;;) {
    const std::size_t len = Result.size();
    char key = 0;
    const KeyCommand command = ReadCommand(key);
    switch (command) {
      case cmdEnter:
        ResultCode = EditAccepted;
        return;
      case cmdEsc:
        ResultCode = EditCancelled;
        Result.clear();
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
        pos = static_cast<std::uint16_t>(len < FieldWidth ? len + 1 : len);
        if (pos < 1) pos = 1;  // an empty text in a field of width 0
        break;
      case cmdBackspace:
        if (pos > 1) {
          --pos;
          DeleteAt(Result, pos);
          Repaint(origin, Result, len);
        } else {
          BadBeep();
        }
        break;
      case cmdIns:
        if (len < FieldWidth && pos <= len) {
          InsertBlankAt(Result, pos);
          Repaint(origin, Result, len);
        } else {
          BadBeep();
        }
        break;
      case cmdDel:
        if (len > 0) {
          DeleteAt(Result, pos);
          Repaint(origin, Result, len);
        } else {
          BadBeep();
        }
        break;
      default:
        if (pos <= FieldWidth && !ExtendedKey) {
          if (pos == 1) {
            MoveTo(origin, 1);
            WriteBlanks(FieldWidth);
            MoveTo(origin, 1);
            Result.clear();
            Result.push_back(key);
          } else if (pos == len + 1) {
            Result.push_back(key);
          } else {
            Result[pos - 1] = key;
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

}  // namespace toolkit
