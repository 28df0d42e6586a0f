// A terminal emulator for tests: bytes go in, the screen (characters, colours, attributes,
// cursor) comes out. The screen is libvterm's; a second libvterm state beside it notes what
// libvterm's screen does not keep: cells written concealed (SGR 8), scrolling, writes into the
// bottom-right cell, and where asked the wrap of a terminal that leaves the last column at once.
// G1 starts as the plain set. The terminal reads bytes in its character set: UTF-8, Latin-1
// (latin1_terminal.h), or in the others 7-bit, as libvterm does without UTF-8.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/character_set.h"

namespace velkarn::platform::terminal::emulation {

struct EmulatedCell {
  char32_t ch = U' ';
  bool default_foreground = true;
  int foreground = -1;  // colour index when not the default
  bool default_background = true;
  int background = -1;
  bool bold = false, blink = false, underline = false, reverse = false, concealed = false;
  bool operator==(const EmulatedCell&) const = default;
};

// How the cursor leaves the last column with automatic margins on. Deferred: it waits there for
// the next character (libvterm, and terminals whose terminfo entry has xenl). AtOnce: it goes to
// the start of the next line as soon as the last column is written, so writing the bottom-right
// cell scrolls the screen (an entry with am and without xenl).
enum class LastColumnWrap { Deferred, AtOnce };

class Emulator {
 public:
  Emulator(int rows, int columns, CharacterSet set, LastColumnWrap wrap = LastColumnWrap::Deferred);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  EmulatedCell At(int row, int column) const;  // 0-based
  VTermPos Cursor() const;
  bool CursorVisible() const { return cursor_visible_; }
  bool Scrolled() const { return scrolled_; }
  // Characters written straight into the bottom-right cell (which would scroll a terminal that
  // wraps at once after the last column).
  int BottomRightWrites() const { return bottom_right_writes_; }

 private:
  // Bytes as the terminal has read them, in UTF-8 or 7-bit.
  void FeedRead(std::string_view bytes);
  static int OnPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* self);
  static int OnScrollRect(VTermRect rect, int downward, int rightward, void* self);
  static int OnErase(VTermRect rect, int selective, void* self);
  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* self);
  void TrackControls(unsigned char byte);

  int rows_, columns_;
  CharacterSet set_;
  VTerm* screen_vt_;
  VTermScreen* screen_;
  VTerm* tracker_vt_;
  bool cursor_visible_ = true;
  bool scrolled_ = false;
  int bottom_right_writes_ = 0;
  LastColumnWrap wrap_;
  bool automatic_margins_ = true;  // DECAWM, CSI ? 7 h / l
  bool wrap_due_ = false;          // a character just filled the last column
  std::vector<bool> concealed_;
  bool conceal_pen_ = false;
  enum class Control { Text, Escape, Parameters } control_state_ = Control::Text;
  bool private_parameters_ = false;  // CSI ? ...
  std::vector<int> control_parameters_;
};

}  // namespace velkarn::platform::terminal::emulation
