#include "platform/core/key_sequences.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velkarn::platform {

namespace {

constexpr ScannedInput UnfinishedMouseReport{ScanOutcome::Unfinished, 0, {0, 0}, {}, true};

// Modifier bits as terminals number them (the parameter is 1 + these bits).
constexpr unsigned ShiftBit = 1, AltBit = 2, CtrlBit = 4, MetaBit = 8;

constexpr unsigned ModifierBits(unsigned parameter) { return parameter > 0 ? parameter - 1 : 0; }

// The scan codes of one key plain and with a modifier. As on the PC, Alt wins over Ctrl and
// Ctrl over Shift when several are held.
struct KeyForms {
  std::uint8_t plain, shift, ctrl, alt;

  PcKey With(unsigned bits) const {
    if (bits & (AltBit | MetaBit)) return ExtendedKey(alt);
    if (bits & CtrlBit) return ExtendedKey(ctrl);
    if (bits & ShiftBit) return ExtendedKey(shift);
    return ExtendedKey(plain);
  }
};

constexpr KeyForms UpForms{scan::Up, scan::Up, scan::CtrlUp, scan::AltUp};
constexpr KeyForms DownForms{scan::Down, scan::Down, scan::CtrlDown, scan::AltDown};
constexpr KeyForms RightForms{scan::Right, scan::Right, scan::CtrlRight, scan::AltRight};
constexpr KeyForms LeftForms{scan::Left, scan::Left, scan::CtrlLeft, scan::AltLeft};
constexpr KeyForms HomeForms{scan::Home, scan::Home, scan::CtrlHome, scan::AltHome};
constexpr KeyForms EndForms{scan::End, scan::End, scan::CtrlEnd, scan::AltEnd};
constexpr KeyForms PgUpForms{scan::PgUp, scan::PgUp, scan::CtrlPgUp, scan::AltPgUp};
constexpr KeyForms PgDnForms{scan::PgDn, scan::PgDn, scan::CtrlPgDn, scan::AltPgDn};
constexpr KeyForms InsForms{scan::Ins, scan::Ins, scan::CtrlIns, scan::AltIns};
constexpr KeyForms DelForms{scan::Del, scan::Del, scan::CtrlDel, scan::AltDel};

constexpr KeyForms FunctionKeyForms(unsigned number) {  // 1..12
  if (number == 11) return {scan::F11, scan::ShiftF11, scan::CtrlF11, scan::AltF11};
  if (number == 12) return {scan::F12, scan::ShiftF12, scan::CtrlF12, scan::AltF12};
  const auto offset = static_cast<std::uint8_t>(number - 1);
  return {static_cast<std::uint8_t>(scan::F1 + offset),
          static_cast<std::uint8_t>(scan::ShiftF1 + offset),
          static_cast<std::uint8_t>(scan::CtrlF1 + offset),
          static_cast<std::uint8_t>(scan::AltF1 + offset)};
}

// The keys named by a final letter: A-D arrows, H Home, F End, P-S F1-F4.
const KeyForms* LetterKeyForms(char final_byte) {
  static constexpr std::array<KeyForms, 4> F1ToF4 = {FunctionKeyForms(1), FunctionKeyForms(2),
                                                     FunctionKeyForms(3), FunctionKeyForms(4)};
  switch (final_byte) {
    // clang-format off
    case 'A': return &UpForms;
    case 'B': return &DownForms;
    case 'C': return &RightForms;
    case 'D': return &LeftForms;
    case 'H': return &HomeForms;
    case 'F': return &EndForms;
    case 'P': return &F1ToF4[0];
    case 'Q': return &F1ToF4[1];
    case 'R': return &F1ToF4[2];
    case 'S': return &F1ToF4[3];
    default: return nullptr;
      // clang-format on
  }
}

// The keys of ESC [ n ~.
std::optional<KeyForms> TildeKeyForms(unsigned n) {
  switch (n) {
    // clang-format off
    case 1: case 7: return HomeForms;
    case 2: return InsForms;
    case 3: return DelForms;
    case 4: case 8: return EndForms;
    case 5: return PgUpForms;
    case 6: return PgDnForms;
    case 11: case 12: case 13: case 14: case 15: return FunctionKeyForms(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKeyForms(n - 11);
    case 23: case 24: return FunctionKeyForms(n - 12);
    default: return std::nullopt;
      // clang-format on
  }
}

bool IsParameterByte(char c) { return c >= 0x30 && c <= 0x3F; }
// '$' ends rxvt's shifted keys (ESC [ 2 $), so it is taken as a final byte, not an intermediate.
bool IsIntermediateByte(char c) { return c >= 0x20 && c <= 0x2F && c != '$'; }
bool IsFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// Numeric parameters "n;m": at most two, empty ones 0. Anything else (private markers, more
// parameters) is not a key.
struct Parameters {
  unsigned count = 0;
  std::array<unsigned, 2> values{};
};

std::optional<Parameters> ParseParameters(std::string_view text) {
  Parameters parameters;
  if (text.empty()) return parameters;
  parameters.count = 1;
  for (const char c : text) {
    if (c == ';') {
      if (parameters.count == parameters.values.size()) return std::nullopt;
      ++parameters.count;
    } else if (c >= '0' && c <= '9') {
      unsigned& value = parameters.values[parameters.count - 1];
      if (value < 10000) value = value * 10 + static_cast<unsigned>(c - '0');
    } else {
      return std::nullopt;
    }
  }
  return parameters;
}

// A letter key's modifiers: ESC [ 1 ; m X, or the older one-parameter forms ESC [ m X, ESC O m X.
unsigned LetterModifierBits(const Parameters& parameters) {
  if (parameters.count == 0) return 0;
  return ModifierBits(parameters.values[parameters.count - 1]);
}

std::optional<PcKey> CsiKey(std::string_view parameter_text, char final_byte) {
  const auto parameters = ParseParameters(parameter_text);
  if (!parameters) return std::nullopt;
  if (final_byte == 'Z') return ExtendedKey(scan::ShiftTab);
  if (const KeyForms* forms = LetterKeyForms(final_byte)) {
    return forms->With(LetterModifierBits(*parameters));
  }
  if (final_byte != '~' && final_byte != '^' && final_byte != '$') return std::nullopt;
  if (parameters->count == 0) return std::nullopt;
  const auto forms = TildeKeyForms(parameters->values[0]);
  if (!forms) return std::nullopt;
  unsigned bits = parameters->count == 2 ? ModifierBits(parameters->values[1]) : 0;
  if (final_byte == '^') bits |= CtrlBit;   // rxvt
  if (final_byte == '$') bits |= ShiftBit;  // rxvt
  return forms->With(bits);
}

std::optional<PcKey> Ss3Key(std::string_view parameter_text, char final_byte) {
  if (!parameter_text.empty()) {
    const auto parameters = ParseParameters(parameter_text);
    const KeyForms* forms = LetterKeyForms(final_byte);
    if (!parameters || !forms) return std::nullopt;
    return forms->With(LetterModifierBits(*parameters));
  }
  if (const KeyForms* forms = LetterKeyForms(final_byte)) return ExtendedKey(forms->plain);
  switch (final_byte) {
    // clang-format off
    case 'M': return CharKey(13);  // keypad Enter
    case 'j': return CharKey('*');
    case 'k': return CharKey('+');
    case 'm': return CharKey('-');
    case 'n': return CharKey('.');
    case 'o': return CharKey('/');
    case 'a': return ExtendedKey(UpForms.ctrl);
    case 'b': return ExtendedKey(DownForms.ctrl);
    case 'c': return ExtendedKey(RightForms.ctrl);
    case 'd': return ExtendedKey(LeftForms.ctrl);
    default: break;
      // clang-format on
  }
  if (final_byte >= 'p' && final_byte <= 'y') {
    return CharKey(static_cast<std::uint8_t>('0' + (final_byte - 'p')));
  }
  return std::nullopt;
}

ScannedInput Complete(std::size_t length, std::optional<PcKey> key) {
  return key ? ScannedKey(length, *key) : ScannedNothing(length);
}

// The parameters of an SGR mouse report after its '<': three decimal numbers, none empty.
std::optional<std::array<unsigned, 3>> MouseReportNumbers(std::string_view text) {
  constexpr unsigned Ceiling = 100000;  // far beyond any terminal; keeps the sums in range
  std::array<unsigned, 3> numbers{};
  std::size_t index = 0;
  bool digit_seen = false;
  for (const char c : text) {
    if (c == ';') {
      if (!digit_seen || index + 1 == numbers.size()) return std::nullopt;
      ++index;
      digit_seen = false;
    } else if (c >= '0' && c <= '9') {
      numbers[index] = std::min(numbers[index] * 10 + static_cast<unsigned>(c - '0'), Ceiling);
      digit_seen = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit_seen || index + 1 != numbers.size()) return std::nullopt;
  return numbers;
}

// ESC [ < code ; column ; row, then M for a press, a drag step or a wheel notch, m for a
// release. The code's low two bits are the button (3: none), +4 Shift, +8 Alt, +16 Ctrl,
// +32 motion, +64 the wheel (64 up, 65 down). Motion with no button held is not asked for and is
// dropped, as are the sideways wheel (66, 67), the extra buttons (128 and up) and a release
// that names no button.
std::optional<TerminalMouseReport> SgrMouseReport(std::string_view text, char final_byte) {
  if (final_byte != 'M' && final_byte != 'm') return std::nullopt;
  const auto numbers = MouseReportNumbers(text);
  if (!numbers) return std::nullopt;
  const auto [code, column, row] = *numbers;
  if (column == 0 || row == 0 || code >= 128) return std::nullopt;
  TerminalMouseReport report;
  report.column = column;
  report.row = row;
  if (code & 4) report.modifiers |= MouseShift;
  if (code & 8) report.modifiers |= MouseAlt;
  if (code & 16) report.modifiers |= MouseCtrl;
  const unsigned button = code & 3;
  const bool motion = (code & 32) != 0;
  if (code & 64) {
    if (motion || final_byte == 'm' || button > 1) return std::nullopt;
    report.action = button == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    report.button = MouseButton::None;
    return report;
  }
  if (button == 3) return std::nullopt;
  static constexpr MouseButton Buttons[] = {MouseButton::Left, MouseButton::Middle,
                                            MouseButton::Right};
  report.button = Buttons[button];
  report.action = final_byte == 'm' ? MouseAction::Release
                  : motion          ? MouseAction::Drag
                                    : MouseAction::Press;
  return report;
}

ScannedInput CompleteMouseReport(std::size_t length, std::optional<TerminalMouseReport> report) {
  if (!report) return ScannedNothing(length);
  ScannedInput item{ScanOutcome::Mouse, length};
  item.mouse = *report;
  return item;
}

// ESC [ ...: parameters, intermediates and a final byte, or with '<' first an SGR mouse report;
// the Linux console's ESC [ [ A..E; the X10 mouse report ESC [ M and three bytes, dropped.
ScannedInput ScanCsi(std::string_view bytes) {
  std::size_t i = 2;
  if (i >= bytes.size()) return ScannedUnfinished;
  if (bytes[i] == '[') {
    if (i + 1 >= bytes.size()) return ScannedUnfinished;
    const char final_byte = bytes[i + 1];
    if (final_byte >= 'A' && final_byte <= 'E') {
      const auto scan_code = static_cast<std::uint8_t>(scan::F1 + (final_byte - 'A'));
      return ScannedKey(i + 2, ExtendedKey(scan_code));
    }
    return IsFinalByte(final_byte) ? ScannedNothing(i + 2) : ScannedBroken;
  }
  if (bytes[i] == 'M') {
    return bytes.size() < i + 4 ? ScannedUnfinished : ScannedNothing(i + 4);
  }
  while (i < bytes.size() && IsParameterByte(bytes[i])) ++i;
  const std::size_t parameters_end = i;
  while (i < bytes.size() && IsIntermediateByte(bytes[i])) ++i;
  const std::string_view parameter_text = bytes.substr(2, parameters_end - 2);
  const bool mouse_report = parameter_text.starts_with('<');
  if (i >= bytes.size()) return mouse_report ? UnfinishedMouseReport : ScannedUnfinished;
  const char final_byte = bytes[i];
  if (!IsFinalByte(final_byte) && final_byte != '$') {
    // What began as a mouse report is dropped up to the byte that broke it.
    return mouse_report ? ScannedNothing(i) : ScannedBroken;
  }
  if (i != parameters_end) return ScannedNothing(i + 1);
  if (mouse_report) {
    return CompleteMouseReport(i + 1, SgrMouseReport(parameter_text.substr(1), final_byte));
  }
  return Complete(i + 1, CsiKey(parameter_text, final_byte));
}

// ESC O X, or with a modifier digit, ESC O 5 D.
ScannedInput ScanSs3(std::string_view bytes) {
  std::size_t i = 2;
  while (i < bytes.size() && IsParameterByte(bytes[i])) ++i;
  if (i >= bytes.size()) return ScannedUnfinished;
  const char final_byte = bytes[i];
  if (!IsFinalByte(final_byte)) return ScannedBroken;
  return Complete(i + 1, Ss3Key(bytes.substr(2, i - 2), final_byte));
}

}  // namespace

ScannedInput ScanEscapeSequence(std::string_view bytes) {
  if (bytes.size() < 2) return ScannedUnfinished;
  if (bytes[1] == '[') return ScanCsi(bytes);
  if (bytes[1] == 'O') return ScanSs3(bytes);
  return ScannedBroken;  // Esc by itself; what follows is a key of its own
}

std::optional<PcKey> AltLetterKey(std::string_view bytes) {
  if (bytes.size() < 2 || bytes[0] != EscByte) return std::nullopt;
  const std::uint8_t scan_code = scan::AltLetter(bytes[1]);
  if (scan_code == 0) return std::nullopt;
  // Esc O with parameters after it is a key sequence gone wrong, not Alt+O.
  if (bytes[1] == 'O' && bytes.size() > 2 && IsParameterByte(bytes[2])) return std::nullopt;
  return ExtendedKey(scan_code);
}

ScannedInput ScanMouseReportTail(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i >= bytes.size()) return ScannedUnfinished;
  return bytes[i] == 'M' || bytes[i] == 'm' ? ScannedNothing(i + 1) : ScannedBroken;
}

PcKey SingleByteKey(unsigned char byte) {
  switch (byte) {
    // clang-format off
    case 0x00: return ExtendedKey(0x03);  // Ctrl+@, as the PC gives it
    case '\r': case '\n': return CharKey(13);
    case 0x08: case 0x7F: return CharKey(8);
    default: return CharKey(byte);
      // clang-format on
  }
}

}  // namespace velkarn::platform
