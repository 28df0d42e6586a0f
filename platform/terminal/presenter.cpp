/*
 * Compares the wanted cells with a copy of those last sent and returns the bytes that bridge the
 * difference. For a cell that looks different, Frame has MoveTo place the cursor and Put set
 * rendition and character set before writing the glyph. These steps share a model of the
 * terminal's state, updated as bytes are appended, so each returned string must reach the terminal
 * whole and in order. Once the model no longer holds, Invalidate drops it and the next Frame
 * clears and repaints.
 */
#include "platform/terminal/presenter.h"

#include <algorithm>

namespace velkarn::platform::terminal {
namespace {

// A cell is two bytes, the character and then its attribute; row and column are 0-based.
const std::uint8_t* CellAt(const std::uint8_t* cells, int row, int column) {
  return cells + row * RowStride + column * 2;
}

constexpr int LastRow = ScreenRows - 1;
constexpr int LastColumn = ScreenColumns - 1;

}  // namespace

// The capabilities are held by reference and must outlive the presenter.
Presenter::Presenter(const TerminalCapabilities& caps, PresenterOptions options)
    : caps_(caps),
      options_(options),
      renderer_(caps, options.monochrome),
      encoder_(caps, options.character_set) {}

void Presenter::Invalidate() {
  // The bytes in shown_ can stay: with valid_ false the next frame overwrites them without
  // comparing.
  valid_ = false;
  rendition_known_ = false;
  alternate_charset_ = Known::Unknown;
  cursor_visible_ = Known::Unknown;
  position_known_ = false;
}

// An odd margin leaves its extra column on the right and its extra row at the bottom.
void Presenter::SetTerminalSize(int columns, int rows) {
  // An unchanged size returns here, so reporting it again costs no repaint.
  if (columns == terminal_columns_ && rows == terminal_rows_) return;
  terminal_columns_ = columns;
  terminal_rows_ = rows;
  // A terminal of 100 x 30 gives left_ 10 and top_ 2.
  top_ = std::max(0, (rows - ScreenRows) / 2);
  left_ = std::max(0, (columns - ScreenColumns) / 2);
  // Both edges must meet: at 81 x 25 left_ is 0, and column 80 of 81 is not the terminal's last.
  ends_in_terminal_corner_ = left_ + ScreenColumns >= columns && top_ + ScreenRows >= rows;
  Invalidate();
}

Presenter::ShownCell Presenter::Rendered(const std::uint8_t* cell) const {
  const RenderedAttribute& attribute = renderer_.Render(cell[1]);
  // Under a blank attribute the character is left out, so two different characters there compare
  // equal and nothing is sent.
  return {attribute.blank ? GlyphEncoder::Blank() : encoder_.Encode(cell[0]), attribute.rendition};
}

std::string Presenter::Frame(const std::uint8_t* cells, ScreenCursor cursor) {
  // With every cell marked, the comparison with shown_ alone picks what is sent. The marks are
  // built once, at the first call.
  static const ChangedCells everything = [] {
    ChangedCells all;
    MarkAllChanged(all);
    return all;
  }();
  return Frame(cells, cursor, everything);
}

std::string Presenter::Frame(const std::uint8_t* cells, ScreenCursor cursor,
                             const ChangedCells& changed) {
  std::string out;
  const bool full = !valid_;
  if (full) {
    ResetAttributes(out);
    SetAlternateCharset(false, out);
    // Cleared with the attributes off, so the margins take the terminal's own colours.
    out += caps_.clear_screen;
    // Clearing leaves the cursor at the terminal's top-left, which is the screen's cell (0, 0)
    // only when there are no margins.
    position_known_ = !caps_.clear_screen.empty() && top_ == 0 && left_ == 0;
    row_ = column_ = 0;
  }
  if (!cursor.visible && cursor_visible_ != Known::Off) {
    out += caps_.cursor_invisible;
    cursor_visible_ = Known::Off;
  }

  // All three must hold: the terminal wraps by itself, does so at once rather than at the next
  // character, and has its corner where the screen's is.
  const bool last_cell_scrolls =
      caps_.auto_right_margin && !caps_.eat_newline_glitch && ends_in_terminal_corner_;
  for (int row = 0; row < ScreenRows; ++row) {
    const ColumnSpan& marked = changed.rows[static_cast<std::size_t>(row)];
    const int first = full ? 0 : std::max(marked.first, 0);
    const int last = full ? LastColumn : std::min(marked.last, LastColumn);
    // A span whose first lies past its last marks nothing in the row.
    if (first > last) continue;
    const std::uint8_t* begin = CellAt(cells, row, first);
    const std::uint8_t* end = CellAt(cells, row, last) + 2;
    std::uint8_t* shown_begin = &shown_[static_cast<std::size_t>(begin - cells)];
    if (!full && std::equal(begin, end, shown_begin)) continue;
    for (int column = first; column <= last; ++column) {
      const std::uint8_t* cell = CellAt(cells, row, column);
      const std::uint8_t* shown = &shown_[static_cast<std::size_t>(cell - cells)];
      if (!full && cell[0] == shown[0] && cell[1] == shown[1]) continue;
      const ShownCell wanted = Rendered(cell);
      // Different bytes can look the same, such as two attributes with one rendition; such a cell
      // sends nothing, but its new bytes are still recorded below.
      if (!full && wanted == Rendered(shown)) continue;
      ++stats_.cells_changed;
      if (row == LastRow && column == LastColumn && last_cell_scrolls) {
        PutBottomRight(cells, out);
      } else {
        MoveTo(row, column, cells, out);
        Put(wanted, out);
      }
    }
    // Copied only after the row is done, because the loop compares against the old bytes.
    std::copy(begin, end, shown_begin);
  }
  valid_ = true;

  if (cursor.visible) {
    // The cursor counts from 1: x 80 gives column 79, and an x of 0 is taken as 1.
    const int row = std::clamp(static_cast<int>(cursor.y), 1, ScreenRows) - 1;
    const int column = std::clamp(static_cast<int>(cursor.x), 1, ScreenColumns) - 1;
    MoveTo(row, column, cells, out);
    if (cursor_visible_ != Known::On) {
      out += caps_.cursor_normal;
      cursor_visible_ = Known::On;
    }
  }

  if (!out.empty()) {
    ++stats_.frames;
    stats_.bytes_written += out.size();
  }
  return out;
}

std::string Presenter::Notice(std::string_view text, int columns) {
  std::string out;
  ResetAttributes(out);
  SetAlternateCharset(false, out);
  out += caps_.clear_screen;
  if (caps_.clear_screen.empty()) out += ExpandCapability(caps_.cursor_address, 0, 0);
  int shown = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool continuation = (byte & 0xC0) == 0x80;
    // Only bytes that start a character are counted, so the cut never falls inside a UTF-8
    // sequence.
    if (!continuation && ++shown > columns) break;
    const bool beyond_the_set = byte >= 0x80 && options_.character_set != CharacterSet::Utf8;
    if (byte < 0x20 || byte == 0x7F || beyond_the_set) {
      // A character of several bytes gives one '?', written for its first byte.
      if (!continuation) out += '?';
    } else {
      out += c;
    }
  }
  // The notice has replaced the screen's cells, so the next frame must repaint them all.
  Invalidate();
  stats_.bytes_written += out.size();
  return out;
}

void Presenter::ResetAttributes(std::string& out) {
  out += caps_.exit_attribute_mode;
  rendition_ = Rendition{};
  rendition_known_ = !caps_.exit_attribute_mode.empty();
  // An attribute reset does not enter the line-drawing set, so a known Off stays Off.
  if (alternate_charset_ == Known::Off) return;
  // Some terminals leave the line-drawing set with their attribute reset, some do not.
  const bool resets_charset =
      !caps_.exit_alt_charset_mode.empty() &&
      caps_.exit_attribute_mode.find(caps_.exit_alt_charset_mode) != std::string::npos;
  alternate_charset_ = resets_charset ? Known::Off : Known::Unknown;
}

void Presenter::SetRendition(const Rendition& to, std::string& out) {
  if (rendition_known_ && rendition_ == to) return;
  bool reset = false;
  // A null pointer tells the renderer that the current rendition is unknown.
  const std::string change = renderer_.Change(rendition_known_ ? &rendition_ : nullptr, to, reset);
  if (reset) {
    // The reset inside `change` may have left the line-drawing set, as ResetAttributes knows.
    std::string discarded;
    // Called only for its effect on the known state; the reset's bytes are already in `change`.
    // The rendition it records is replaced below.
    ResetAttributes(discarded);
  }
  out += change;
  rendition_ = to;
  rendition_known_ = true;
}

void Presenter::SetAlternateCharset(bool on, std::string& out) {
  const Known wanted = on ? Known::On : Known::Off;
  // Unknown equals neither state, so the sequence is then sent even if it may be redundant.
  if (alternate_charset_ == wanted) return;
  const std::string& sequence = on ? caps_.enter_alt_charset_mode : caps_.exit_alt_charset_mode;
  out += sequence;
  alternate_charset_ = wanted;
}

void Presenter::Put(const ShownCell& cell, std::string& out) {
  // Rendition goes first: its change may contain a reset that leaves the line-drawing set, and the
  // next call then enters it again before the glyph is written.
  SetRendition(cell.rendition, out);
  SetAlternateCharset(cell.glyph.alternate, out);
  out += cell.glyph.View();
  ++column_;
  // After the last column the terminal waits to wrap: where the next character goes, or where
  // a relative move starts from, differs between terminals.
  if (column_ >= ScreenColumns) position_known_ = false;
}

// Writing the bottom-right cell would scroll this terminal. With automatic margins switched off
// around it, or by writing the character one column early and inserting a blank before it, the
// cell is drawn without scrolling; a terminal that can do neither keeps its old cell there.
void Presenter::PutBottomRight(const std::uint8_t* cells, std::string& out) {
  const ShownCell last = Rendered(CellAt(cells, LastRow, LastColumn));
  if (!caps_.exit_am_mode.empty() && !caps_.enter_am_mode.empty()) {
    MoveTo(LastRow, LastColumn, cells, out);
    out += caps_.exit_am_mode;
    Put(last, out);
    out += caps_.enter_am_mode;
    position_known_ = false;
    return;
  }
  const std::string insert =
      !caps_.parm_ich.empty() ? ExpandCapability(caps_.parm_ich, 1) : caps_.insert_character;
  if (insert.empty()) return;
  // The corner's character is written in column 78, the cursor goes back there, and the inserted
  // blank pushes the character into column 79. Column 78 then gets its own cell again.
  MoveTo(LastRow, LastColumn - 1, cells, out);
  Put(last, out);
  MoveTo(LastRow, LastColumn - 1, cells, out);
  out += insert;
  Put(Rendered(CellAt(cells, LastRow, LastColumn - 1)), out);
}

// Bytes needed to pass over the cells by writing them again, or -1 when that is no choice: a cell
// needs another rendition or character set, or the cost reaches `limit`, so a tie goes to the
// cursor sequence.
int Presenter::TextCost(int row, int from, int to, const std::uint8_t* cells, int limit) const {
  if (!rendition_known_) return -1;
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const ShownCell cell = Rendered(CellAt(cells, row, column));
    const Known charset = cell.glyph.alternate ? Known::On : Known::Off;
    if (cell.rendition != rendition_ || charset != alternate_charset_) return -1;
    cost += cell.glyph.size;
    if (cost >= limit) return -1;
  }
  return cost;
}

void Presenter::MoveTo(int row, int column, const std::uint8_t* cells, std::string& out) {
  if (position_known_ && row == row_ && column == column_) return;
  // The absolute move works from any position, so it is the one to beat; an empty candidate is a
  // capability the terminal lacks.
  std::string best = ExpandCapability(caps_.cursor_address, top_ + row, left_ + column);
  auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
  };
  bool resend = false;
  // From column 10 to 12 on an xterm-like terminal, an absolute move may take 7 bytes (ESC[5;13H),
  // the relative one 4 (ESC[2C), and two ASCII characters only 2.
  if (position_known_ && row == row_) {
    consider(ExpandCapability(caps_.column_address, left_ + column));
    if (column > column_) {
      consider(ExpandCapability(caps_.parm_right_cursor, column - column_));
      // The cells in between are already on the screen; sending them again may be shorter.
      const int cost = TextCost(row, column_, column, cells, static_cast<int>(best.size()));
      resend = cost >= 0;
    }
  } else if (position_known_ && column == column_) {
    consider(ExpandCapability(caps_.row_address, top_ + row));
  }
  if (resend) {
    // The resend stops before `column`, at most 79, so it never writes the last column and leaves
    // no wrap pending.
    for (int c = column_; c < column; ++c) out += Rendered(CellAt(cells, row, c)).glyph.View();
  } else {
    out += best;
  }
  row_ = row;
  column_ = column;
  position_known_ = true;
}

}  // namespace velkarn::platform::terminal
