// Turns the cell memory into terminal bytes: only the cells, attributes and cursor state that
// changed since the last frame, in one string per frame. Holds no terminal of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/console.h"
#include "platform/terminal/attribute_rendering.h"
#include "platform/terminal/capabilities.h"
#include "platform/terminal/glyph_encoding.h"
#include "platform/terminal/presenter_stats.h"
#include "platform/text/character_set.h"

namespace velkarn::platform::terminal {

struct PresenterOptions {
  bool monochrome = false;  // render attributes the way a monochrome adapter shows them
  // The terminal's character set: outside UTF-8 frame characters go through the terminal's
  // line-drawing set.
  CharacterSet character_set = CharacterSet::Utf8;
};

class Presenter {
 public:
  Presenter(const TerminalCapabilities& caps, PresenterOptions options);

  // The bytes that bring the terminal from the last frame to these cells and this cursor.
  // The first frame, and the first after Invalidate, clears the terminal and repaints the whole
  // 80 x 25 area.
  std::string Frame(const std::uint8_t* cells, ScreenCursor cursor);
  // The same, looking only at the cells marked in `changed`: every cell outside it must be as
  // it was in the last frame.
  std::string Frame(const std::uint8_t* cells, ScreenCursor cursor, const ChangedCells& changed);
  // The terminal's contents are unknown (start, resize, continue after a stop).
  void Invalidate();
  // The terminal's size, at least 80 x 25 (80 x 25 until told). On a larger terminal the screen
  // stands in the middle, margins blank; a new size invalidates.
  void SetTerminalSize(int columns, int rows);
  // The bytes of a clear screen with a one-line notice, for a terminal that is too small.
  std::string Notice(std::string_view text, int columns);
  // Where the screen's top-left cell stands on the terminal: columns and rows before it.
  int ScreenLeft() const { return left_; }
  int ScreenTop() const { return top_; }

  const PresenterStats& Stats() const { return stats_; }
  const PresenterOptions& Options() const { return options_; }
  // Whether attributes are drawn as a monochrome adapter shows them: asked for, or the terminal
  // cannot show colour.
  bool Monochrome() const { return renderer_.Monochrome(); }

 private:
  enum class Known : std::uint8_t { Unknown, Off, On };
  struct ShownCell {
    Glyph glyph;
    Rendition rendition;
    bool operator==(const ShownCell&) const = default;
  };

  ShownCell Rendered(const std::uint8_t* cell) const;
  // Appends the cheapest way to put the terminal's cursor on the screen's (row, column), 0-based.
  void MoveTo(int row, int column, const std::uint8_t* cells, std::string& out);
  void SetRendition(const Rendition& to, std::string& out);
  void SetAlternateCharset(bool on, std::string& out);
  void Put(const ShownCell& cell, std::string& out);  // at the cursor, advancing it
  void PutBottomRight(const std::uint8_t* cells, std::string& out);
  void ResetAttributes(std::string& out);
  int TextCost(int row, int from, int to, const std::uint8_t* cells, int limit) const;

  const TerminalCapabilities& caps_;
  PresenterOptions options_;
  PresenterStats stats_;
  AttributeRenderer renderer_;
  GlyphEncoder encoder_;
  bool valid_ = false;
  std::array<std::uint8_t, CellMemorySize> shown_{};

  // The terminal's size, and where the screen's top-left cell stands on it (0-based).
  int terminal_columns_ = ScreenColumns, terminal_rows_ = ScreenRows;
  int top_ = 0, left_ = 0;
  bool ends_in_terminal_corner_ = true;  // the screen's bottom-right cell is the terminal's

  // What the terminal is known to be in; forgotten by Invalidate.
  bool rendition_known_ = false;
  Rendition rendition_;
  Known alternate_charset_ = Known::Unknown;
  Known cursor_visible_ = Known::Unknown;
  bool position_known_ = false;  // false also after writing the last column (pending wrap)
  int row_ = 0, column_ = 0;
};

}  // namespace velkarn::platform::terminal
