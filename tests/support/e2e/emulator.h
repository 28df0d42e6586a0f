// A terminal emulator for tests: bytes go in, the screen (characters, colours, attributes,
// cursor) comes out. The screen is libvterm's; a second libvterm state beside it notes what
// libvterm's screen does not keep: cells written concealed (SGR 8), scrolling, and writes into
// the bottom-right cell. G1 starts as the plain set. The terminal reads bytes in its character
// set: UTF-8, Latin-1 (latin1_terminal.h), or in the others 7-bit, as libvterm does without UTF-8.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/character_set.h"

namespace platform::terminal::emulation {

struct EmulatedCell {
  char32_t ch = U' ';
  bool default_foreground = true;
  int foreground = -1;  // colour index when not the default
  bool default_background = true;
  int background = -1;
  bool bold = false, blink = false, underline = false, reverse = false, concealed = false;
  bool operator==(const EmulatedCell&) const = default;
};

class Emulator {
 public:
  Emulator(int rows, int columns, CharacterSet set);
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
  void TrackSgr(unsigned char byte);

  int rows_, columns_;
  CharacterSet set_;
  VTerm* screen_vt_;
  VTermScreen* screen_;
  VTerm* tracker_vt_;
  bool cursor_visible_ = true;
  bool scrolled_ = false;
  int bottom_right_writes_ = 0;
  std::vector<bool> concealed_;
  bool conceal_pen_ = false;
  enum class Sgr { Text, Escape, Parameters } sgr_state_ = Sgr::Text;
  std::vector<int> sgr_parameters_;
};

}  // namespace platform::terminal::emulation
