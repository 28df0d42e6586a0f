/*
 * Passes terminal output to two libvterm instances in step: one keeps the screen that At and
 * Cursor read, the other reports glyphs, scrolls and erasures through callbacks that keep the
 * extra state. TrackControls sees each byte before libvterm does, so the conceal pen and the
 * margin mode are up to date when a glyph callback runs. Both instances must get the same bytes
 * and sizes, or the concealed marks would no longer match the cells on the screen.
 */
#include "tests/support/e2e/emulator.h"

#include <algorithm>

#include "tests/support/e2e/latin1_terminal.h"

namespace velkarn::platform::terminal::emulation {
Emulator::Emulator(int rows, int columns, CharacterSet set, LastColumnWrap wrap)
    : rows_(rows),
      columns_(columns),
      set_(set),
      screen_vt_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(screen_vt_)),
      tracker_vt_(vterm_new(rows, columns)),
      wrap_(wrap),
      concealed_(static_cast<std::size_t>(rows * columns), false) {
  // Latin-1 counts as UTF-8 here because Feed converts its bytes before libvterm reads them.
  const bool utf8 = set == CharacterSet::Utf8 || set == CharacterSet::Latin1;
  vterm_set_utf8(screen_vt_, utf8 ? 1 : 0);
  vterm_set_utf8(tracker_vt_, utf8 ? 1 : 0);

  // Static because libvterm keeps a pointer to the table, not a copy, so the table must outlive
  // every emulator.
  static const VTermScreenCallbacks screen_callbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = &Emulator::OnSetTermProp;
    return callbacks;
  }();
  vterm_screen_set_callbacks(screen_, &screen_callbacks, this);
  vterm_screen_reset(screen_, 1);

  static const VTermStateCallbacks tracker_callbacks = [] {
    VTermStateCallbacks callbacks{};
    callbacks.putglyph = &Emulator::OnPutGlyph;
    callbacks.scrollrect = &Emulator::OnScrollRect;
    callbacks.erase = &Emulator::OnErase;
    return callbacks;
  }();
  VTermState* state = vterm_obtain_state(tracker_vt_);
  // The callbacks sit directly on the state. Obtaining a screen from this instance as well would
  // put the screen's own callbacks in their place.
  vterm_state_set_callbacks(state, &tracker_callbacks, this);
  vterm_state_reset(state, 1);
  // G1 starts as the plain set, as on terminals whose line drawing the program has to enable.
  Feed("\x1b)B");
}

Emulator::~Emulator() {
  vterm_free(tracker_vt_);
  vterm_free(screen_vt_);
}

void Emulator::Feed(std::string_view bytes) {
  if (set_ == CharacterSet::Latin1) {
    FeedRead(e2e::Latin1TerminalAsUtf8(bytes));
  } else {
    FeedRead(bytes);
  }
}

// A byte at a time to both, so that a wrap at once comes right after the character that filled
// the last column.
void Emulator::FeedRead(std::string_view bytes) {
  for (const char c : bytes) {
    TrackControls(static_cast<unsigned char>(c));
    vterm_input_write(screen_vt_, &c, 1);
    vterm_input_write(tracker_vt_, &c, 1);
    // OnPutGlyph raises this flag during the tracker's write above. The line break is written only
    // now because the callback runs inside libvterm's parser, and it goes to both instances so
    // that their cursors stay together.
    if (wrap_due_) {
      wrap_due_ = false;
      static constexpr char NextLine[] = "\r\n";  // scrolls on the bottom row
      vterm_input_write(screen_vt_, NextLine, 2);
      vterm_input_write(tracker_vt_, NextLine, 2);
    }
  }
}

void Emulator::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(screen_vt_, rows, columns);
  vterm_set_size(tracker_vt_, rows, columns);
  // Marks are stored at row * columns + column, so with a new width the old ones would belong to
  // other cells; all are cleared.
  concealed_.assign(static_cast<std::size_t>(rows * columns), false);
  wrap_due_ = false;
}

// Follows "ESC [ parameters m" closely enough to know whether text is being written concealed,
// and "ESC [ ? parameters h / l" to know whether automatic margins are on.
void Emulator::TrackControls(unsigned char byte) {
  switch (control_state_) {
    case Control::Text:
      if (byte == 0x1B) control_state_ = Control::Escape;
      return;
    case Control::Escape:
      control_state_ = byte == '[' ? Control::Parameters : Control::Text;
      // Starting with a single 0 makes "ESC [ m", which has no parameters, count as SGR 0 and end
      // concealment.
      control_parameters_.assign(1, 0);
      private_parameters_ = false;
      if (byte == 'c') automatic_margins_ = true;  // full reset
      return;
    case Control::Parameters:
      if (byte == '?') {
        private_parameters_ = true;
        return;
      }
      if (byte >= '0' && byte <= '9') {
        control_parameters_.back() = control_parameters_.back() * 10 + (byte - '0');
        return;
      }
      if (byte == ';') {
        control_parameters_.push_back(0);
        return;
      }
      // Any other byte ends the sequence, and an ESC starts the next one at once.
      control_state_ = byte == 0x1B ? Control::Escape : Control::Text;
      if (private_parameters_) {
        if (byte != 'h' && byte != 'l') return;
        for (const int p : control_parameters_) {
          if (p == 7) automatic_margins_ = byte == 'h';
        }
        return;
      }
      if (byte != 'm') return;
      for (std::size_t i = 0; i < control_parameters_.size(); ++i) {
        const int p = control_parameters_[i];
        if (p == 38 || p == 48) {  // extended colour: skip its own parameters
          // Form 2 is followed by three colour components, otherwise one index follows. In
          // "38;5;8" i moves from 0 to 2 and the loop steps past the end, so the 8 is not taken
          // for conceal.
          i += (i + 1 < control_parameters_.size() && control_parameters_[i + 1] == 2) ? 4 : 2;
        } else if (p == 0 || p == 28) {
          conceal_pen_ = false;
        } else if (p == 8) {
          conceal_pen_ = true;
        }
      }
      return;
  }
}

// Marks every column the glyph covers, counting a width of 0 as one column and leaving out columns
// beyond the right edge.
int Emulator::OnPutGlyph(VTermGlyphInfo* info, VTermPos pos, void* self) {
  auto* e = static_cast<Emulator*>(self);
  for (int i = 0; i < std::max(1, info->width); ++i) {
    if (pos.col + i < e->columns_) {
      e->concealed_[static_cast<std::size_t>(pos.row * e->columns_ + pos.col + i)] =
          e->conceal_pen_;
    }
  }
  if (pos.row == e->rows_ - 1 && pos.col == e->columns_ - 1) ++e->bottom_right_writes_;
  // In 80 columns a single-width glyph at column 79 gives 79 + 1 >= 80 and makes a wrap due; a
  // double-width one does so from column 78.
  if (e->wrap_ == LastColumnWrap::AtOnce && e->automatic_margins_ &&
      pos.col + std::max(1, info->width) >= e->columns_) {
    e->wrap_due_ = true;
  }
  return 1;
}

int Emulator::OnScrollRect(VTermRect rect, int downward, int rightward, void* self) {
  auto* e = static_cast<Emulator*>(self);
  // Only vertical movement counts as scrolling, and nothing clears the flag again, not even
  // Resize.
  if (downward != 0) e->scrolled_ = true;
  // Insert and delete character shift a row part sideways.
  for (int row = rect.start_row; row < rect.end_row; ++row) {
    auto begin = e->concealed_.begin() + row * e->columns_;
    std::vector<bool> line(begin + rect.start_col, begin + rect.end_col);
    std::vector<bool> moved(line.size(), false);
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
      // A positive `rightward` moves the contents left: with 2, cell 0 takes the mark of cell 2.
      // Cells whose source lies outside the part come out unconcealed.
      const int from = i + rightward;
      if (from >= 0 && from < static_cast<int>(line.size())) moved[i] = line[from];
    }
    std::copy(moved.begin(), moved.end(), begin + rect.start_col);
  }
  // A nonzero result tells libvterm that the scroll is dealt with, so it does not go on to break
  // it into moves and erasures.
  return 1;
}

int Emulator::OnErase(VTermRect rect, int, void* self) {
  auto* e = static_cast<Emulator*>(self);
  for (int row = rect.start_row; row < rect.end_row; ++row) {
    for (int col = rect.start_col; col < rect.end_col; ++col) {
      e->concealed_[static_cast<std::size_t>(row * e->columns_ + col)] = false;
    }
  }
  return 1;
}

int Emulator::OnSetTermProp(VTermProp prop, VTermValue* value, void* self) {
  // The value is a union, so its boolean may be read only for a property of that type.
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<Emulator*>(self)->cursor_visible_ = value->boolean;
  return 1;
}

// The position must lie inside the current size, as the concealed marks are indexed without a
// check.
EmulatedCell Emulator::At(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  EmulatedCell out;
  // A cell that holds no character reads as a space, so an erased cell and a written space give
  // the same character.
  out.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  out.default_foreground = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
  out.default_background = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  if (!out.default_foreground) {
    // -2 stands for a direct RGB colour, which has no index, and keeps it apart from the -1 that a
    // default colour leaves.
    out.foreground = VTERM_COLOR_IS_INDEXED(&cell.fg) ? cell.fg.indexed.idx : -2;
  }
  if (!out.default_background) {
    out.background = VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx : -2;
  }
  out.bold = cell.attrs.bold;
  out.blink = cell.attrs.blink;
  out.underline = cell.attrs.underline != 0;
  out.reverse = cell.attrs.reverse;
  out.concealed = concealed_[static_cast<std::size_t>(row * columns_ + column)];
  return out;
}

VTermPos Emulator::Cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(screen_vt_), &pos);
  return pos;
}

}  // namespace velkarn::platform::terminal::emulation
