/// \file
/// The test back end: keys come from a script, tones and delays are recorded against a fake
/// clock, and the cells can be read as text and attributes. Ending the process (a normal exit,
/// a run-time error, or running out of scripted keys) throws, so a test can run a whole program
/// and inspect how it ended.
/// \ingroup virtual
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "velkarn/platform/base/mouse.h"
#include "velkarn/platform/base/pc_key.h"

namespace velkarn::platform::virt {
/// \addtogroup virtual
/// @{

/// Thrown where the program would have ended its process.
struct ProcessEnded {
  int status = 0;              ///< the exit status
  bool runtime_error = false;  ///< ended by a run-time error rather than a normal exit
  std::string message;         ///< what failed, for a run-time error
};

/// Thrown when the program waits for a key the script does not have.
struct KeysExhausted : std::runtime_error {
  KeysExhausted();
};

/// One tone the program sounded, as recorded when it stopped.
struct Tone {
  unsigned frequency_hz;  ///< its frequency
  unsigned duration_ms;   ///< how long it sounded, on the fake clock
  /// Equal when every field is equal.
  friend bool operator==(const Tone&, const Tone&) = default;
};

/// Installs the virtual back end and returns the platform to its start: console, keyboard,
/// memory pool, script, recordings and clock. Video mode 3 (colour) unless set otherwise.
void Reset();
/// The video mode the back end reports from now on: 7 monochrome, 3 colour.
void SetVideoMode(std::uint8_t mode);

/// Scripted keys, delivered in order.
void PushKey(PcKey key);
void PushText(std::string_view chars);      ///< each byte an ordinary key
void PushExtended(std::uint8_t scan_code);  ///< an extended key
/// Scripted mouse events, in order with the keys; coordinates 1-based. A click is a left press
/// and its release on the same cell.
void PushMouse(const MouseEvent& event);
void PushClick(int x, int y);  ///< a left press and release at (x, y)
/// A wheel notch at (x, y): up, or down when `up` is false.
void PushWheel(int x, int y, bool up);
/// A time, in order with the keys, in which the user does nothing. It passes on the fake clock
/// only while the program waits for a key: a read with a time limit shorter than what is left of
/// it times out (the clock moving on by the limit), any other read waits it out, and so does a
/// delay after KeyWaiting found no key. Nothing for 0.
void PushPause(unsigned milliseconds);
/// Keys, mouse events and pauses still in the script.
std::size_t KeysLeft();
/// Whether the keys pushed from now on are typed ahead: each is already waiting when the program
/// comes to read it (KeyWaiting), instead of coming only once the program waits: at a read, or in
/// a delay after KeyWaiting found no key (a program polling KeyWaiting between delays gets the
/// next key at its next delay, once the pauses before it have passed). Off at Reset.
/// A read with a time limit when the script has nothing left ends the scenario (KeysExhausted),
/// as any other read does.
void SetTypingAhead(bool typed_ahead);

/// The tones sounded since Reset, each recorded when it stopped.
const std::vector<Tone>& Tones();
/// The delays since Reset, in milliseconds, in order.
const std::vector<unsigned>& Delays();
/// The fake clock: milliseconds since Reset, moved on only by delays and the script's pauses.
std::uint64_t NowMs();
/// How often the screen was presented since Reset.
std::uint64_t PresentCount();

/// Cells of the screen, coordinates 1-based.
std::uint8_t CharAt(int x, int y);
std::uint8_t AttrAt(int x, int y);  ///< the attribute of cell (x, y)
/// Row y as its code page 437 bytes (80 of them), or as UTF-8 for readable test failures.
std::string RowBytes(int y);
std::string RowText(int y);  ///< row y as UTF-8, a character a cell
/// The `width` cells from (x, y) rightwards as UTF-8, one character a cell: a piece of a row by
/// its columns, which RowText's bytes do not keep once a line-drawing character stands before it.
/// Throws std::out_of_range, as CharAt does, when a negative width or a cell off the screen is
/// asked for.
std::string TextAt(int x, int y, int width);
/// The whole screen as 25 UTF-8 lines joined by '\n'.
std::string ScreenText();

/// @}

}  // namespace velkarn::platform::virt
