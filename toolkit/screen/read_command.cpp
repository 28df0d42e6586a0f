#include "toolkit/screen/read_command.h"

#include <cstdint>

#include "platform/keyboard.h"
#include "toolkit/screen/command_state.h"
#include "toolkit/screen/upper_case.h"

namespace toolkit {

ReadCommandState read_command_state;

namespace {

KeyCommand ExtendedKeyCommand(std::uint8_t scan_code) {
  namespace scan = platform::scan;
  switch (scan_code) {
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
    default: return cmdNone;
  }
}

KeyCommand CharacterCommand(std::uint8_t ch) {
  switch (ch) {
    case 8: return cmdBackspace;
    case 13: return cmdEnter;
    case 27: return cmdEsc;
    case '4': return cmdDigit4;
    case '6': return cmdDigit6;
    case '+': return cmdPlus;
    case '-': return cmdMinus;
    default: return cmdChar;
  }
}

}  // namespace

KeyCommand ReadCommand(char& key) {
  for (;;) {
    std::uint8_t ch = UpperCase(platform::ReadKey());
    KeyCommand command;
    if (ch == 0) {
      ExtendedKey = true;
      ch = platform::ReadKey();
      command = ExtendedKeyCommand(ch);
      ch = '*';
    } else {
      ExtendedKey = false;
      command = CharacterCommand(ch);
    }
    key = static_cast<char>(ch);
    if (command != cmdF1 || HelpKeyAction == nullptr) return command;
    HelpKeyAction();
  }
}

}  // namespace toolkit
