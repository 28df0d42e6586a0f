/*
 * Reads keys and mouse events in one loop and turns them into commands. Each input becomes a key
 * or a gesture; a gesture is offered to the status line first, then to the caller's handler, and a
 * key either gives is decoded just like a typed one. The public reads differ only in the handler,
 * time limit, letter case and treatment of leftover gestures they pass to ReadCommandWith.
 * ExtendedKey and key_read_state describe the last key decoded, so callers must look at them
 * before the next read.
 */
#include "toolkit/screen/read_command.h"

#include <cstdint>
#include <optional>

#include "platform/core/keyboard.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/screen_labels.h"
#include "toolkit/screen/upper_case.h"

namespace velkarn::toolkit {

namespace {

KeyCommand ExtendedKeyCommand(std::uint8_t scan_code) {
  namespace scan = platform::scan;
  switch (scan_code) {
    // clang-format off
    case scan::Left: return cmdLeft;
    case scan::Right: return cmdRight;
    case scan::Up: return cmdUp;
    case scan::Down: return cmdDown;
    case scan::Home: return cmdHome;
    case scan::End: return cmdEnd;
    case scan::PgUp: return cmdPgUp;
    case scan::PgDn: return cmdPgDn;
    case scan::F1: return cmdF1;
    case scan::F2: return cmdF2;
    case scan::F3: return cmdF3;
    case scan::F4: return cmdF4;
    case scan::F5: return cmdF5;
    case scan::F6: return cmdF6;
    case scan::F7: return cmdF7;
    case scan::F8: return cmdF8;
    case scan::F9: return cmdF9;
    case scan::F10: return cmdF10;
    case scan::CtrlRight: return cmdCtrlRight;
    case scan::CtrlLeft: return cmdCtrlLeft;
    case scan::Ins: return cmdIns;
    case scan::Del: return cmdDel;
    // A key without a command still comes back to the caller, with its scan code left in LastKey.
    default: return cmdNone;
      // clang-format on
  }
}

KeyCommand CharacterCommand(std::uint8_t ch) {
  switch (ch) {
    // clang-format off
    case 8: return cmdBackspace;
    case 13: return cmdEnter;
    case 27: return cmdEsc;
    case '4': return cmdDigit4;
    case '6': return cmdDigit6;
    case '+': return cmdPlus;
    case '-': return cmdMinus;
    default: return cmdChar;
      // clang-format on
  }
}

// The command of a key, `key` and ExtendedKey set as for a key typed.
KeyCommand DecodeKey(platform::PcKey typed, LetterCase letters, char& key) {
  // Stored before upper-casing: typing "a" under LetterCase::Upper leaves "a" here, while the
  // caller's key becomes "A".
  key_read_state.LastKey = typed;
  std::uint8_t ch = letters == LetterCase::AsTyped ? typed.ch : UpperCase(typed.ch);
  KeyCommand command;
  if (ch == 0) {
    ExtendedKey = true;
    command = ExtendedKeyCommand(typed.scan);
    // A typed asterisk gives the same character, so only ExtendedKey tells the two apart.
    ch = '*';
  } else {
    ExtendedKey = false;
    command = CharacterCommand(ch);
  }
  key = static_cast<char>(ch);
  return command;
}

// A command that no key gave: `key` 0, ExtendedKey off and LastKey none.
KeyCommand WithoutKey(KeyCommand command, char& key) {
  ExtendedKey = false;
  key_read_state.LastKey = platform::PcKey{0, 0};
  key = 0;
  return command;
}

// A key typed, or a gesture with what the loop makes of it.
struct ReadItem {
  // At most one of the two is set; both are empty for a mouse event such as a press or a drag.
  std::optional<platform::PcKey> key;
  std::optional<MouseGesture> gesture;
};

// Nothing when `limit` ran out first.
std::optional<ReadItem> ReadItemFromInput(std::optional<unsigned> limit) {
  std::uint8_t byte = 0;
  platform::MouseEvent event;
  platform::TimedRead read = platform::TimedRead::Key;
  if (limit) {
    read = platform::ReadKeyOrMouseWithin(*limit, byte, event);
  } else if (platform::ReadKeyOrMouse(byte, event)) {
    read = platform::TimedRead::Mouse;
  }
  switch (read) {
    case platform::TimedRead::TimeOut:
      return std::nullopt;
    case platform::TimedRead::Mouse:
      return ReadItem{std::nullopt, TakeMouseEvent(event)};
    case platform::TimedRead::Key:
      break;
  }
  // Reached only for real keyboard input. A timeout or a mouse event leaves a waiting press and
  // the click count alone.
  ForgetMousePress();
  // The scan code an extended key owes comes before anything else.
  if (byte == 0) return ReadItem{platform::ExtendedKey(platform::ReadKey()), std::nullopt};
  return ReadItem{platform::CharKey(byte), std::nullopt};
}

// What becomes of a gesture the status line does not take: PassOver offers it to the handler, if
// there is one, and ComeBack ends the read with cmdMouse.
enum class OtherGestures : std::uint8_t { PassOver, ComeBack };

KeyCommand ReadCommandWith(char& key, const GestureHandler* handler, OtherGestures others,
                           LetterCase letters, std::optional<unsigned> limit = std::nullopt) {
  for (;;) {
    // Every pass waits the full limit again. With 1000 ms, a mouse press at 900 ms moves the
    // timeout to 1900 ms.
    const std::optional<ReadItem> read = ReadItemFromInput(limit);
    if (!read.has_value()) return WithoutKey(cmdTimeOut, key);
    const ReadItem& item = *read;
    std::optional<platform::PcKey> typed = item.key;
    if (item.gesture.has_value()) {
      // Asked before the handler, so a handler never sees a click that the status line answers.
      typed = StatusLineKey(*item.gesture);
      if (!typed.has_value() && others == OtherGestures::ComeBack) {
        return WithoutKey(cmdMouse, key);
      }
      if (!typed.has_value() && handler != nullptr) typed = (*handler)(*item.gesture);
      if (!typed.has_value()) continue;
    } else if (!typed.has_value()) {
      continue;  // a mouse event that completes no gesture
    }
    const KeyCommand command = DecodeKey(*typed, letters, key);
    // F1 from a status line click or a handler's answer gets here too, and runs the help in the
    // same way.
    if (command != cmdF1 || HelpKeyAction == nullptr) return command;
    HelpKeyAction();
  }
}

}  // namespace

KeyCommand ReadCommand(char& key, LetterCase letters) {
  return ReadCommandWith(key, nullptr, OtherGestures::PassOver, letters);
}

KeyCommand ReadCommand(char& key, GestureHandler handler, LetterCase letters) {
  // The pointer to the parameter is good for the whole read, which ends before this function
  // returns.
  return ReadCommandWith(key, &handler, OtherGestures::PassOver, letters);
}

KeyCommand ReadCommandOrMouse(char& key) {
  return ReadCommandWith(key, nullptr, OtherGestures::ComeBack, LetterCase::Upper);
}

KeyCommand ReadCommandWithin(char& key, unsigned milliseconds, LetterCase letters) {
  return ReadCommandWith(key, nullptr, OtherGestures::PassOver, letters, milliseconds);
}

KeyCommand ReadCommandWithin(char& key, unsigned milliseconds, GestureHandler handler,
                             LetterCase letters) {
  return ReadCommandWith(key, &handler, OtherGestures::PassOver, letters, milliseconds);
}

platform::PcKey LastKey() { return key_read_state.LastKey; }

}  // namespace velkarn::toolkit
