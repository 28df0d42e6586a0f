// The bytes terminals send for keys and mouse reports, and what each means: the CSI (ESC [)
// and SS3 (ESC O) forms of the cursor, editing, keypad and function keys with their modifiers,
// the tilde keys (ESC [ n ~) with rxvt's and the Linux console's variants, SGR mouse reports,
// and the control bytes. A terminal's quirk is one more case here; the key decoder
// (key_decoder.h) holds the queue and the timing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/mouse.h"
#include "platform/base/pc_key.h"

namespace velkarn::platform {

// A mouse report as the terminal sent it: at a cell of the whole terminal, 1-based, which on a
// terminal larger than the screen may lie outside it (and beyond what a MouseEvent can hold).
struct TerminalMouseReport {
  MouseAction action = MouseAction::Press;
  MouseButton button = MouseButton::None;
  std::uint8_t modifiers = 0;  // MouseShift | MouseAlt | MouseCtrl
  unsigned column = 0, row = 0;
  friend bool operator==(const TerminalMouseReport&, const TerminalMouseReport&) = default;
};

// What the bytes at the front of the input amount to.
enum class ScanOutcome {
  Key,         // a key, `length` bytes long
  Mouse,       // a mouse report, `length` bytes long
  Nothing,     // `length` bytes that give no key (an unknown sequence, an unmappable character)
  Unfinished,  // the bytes so far may still become something
  Broken,      // the first byte starts something that the bytes after it do not continue
};

struct ScannedInput {
  ScanOutcome outcome;
  std::size_t length = 0;
  PcKey key{0, 0};
  TerminalMouseReport mouse{};
  // Unfinished: the bytes so far begin a mouse report.
  bool mouse_report_begun = false;
  // Nothing: a whole character was typed that gives no key.
  bool refused_character = false;
};

constexpr ScannedInput ScannedKey(std::size_t length, PcKey key) {
  return {ScanOutcome::Key, length, key};
}
constexpr ScannedInput ScannedNothing(std::size_t length) { return {ScanOutcome::Nothing, length}; }
inline constexpr ScannedInput ScannedUnfinished{ScanOutcome::Unfinished};
inline constexpr ScannedInput ScannedBroken{ScanOutcome::Broken};

inline constexpr char EscByte = '\x1b';

// The escape sequence at the front of `bytes` (bytes[0] is Esc). Broken when what follows the
// Esc begins no sequence: the Esc is a key by itself.
ScannedInput ScanEscapeSequence(std::string_view bytes);

// Esc and a letter at the front of `bytes` that begin no key sequence, as terminals send Alt
// with a letter: the PC's extended key for it (scan::AltLetter). None for anything else.
std::optional<PcKey> AltLetterKey(std::string_view bytes);

// The rest of a mouse report whose beginning the delay cut off: its numbers and final byte.
ScannedInput ScanMouseReportTail(std::string_view bytes);

// The key of one byte below 80h other than Esc: Enter for CR and LF, Backspace for BS and DEL,
// Ctrl+@ for NUL, the byte itself otherwise.
PcKey SingleByteKey(unsigned char byte);

}  // namespace velkarn::platform
