/// \file
/// The text console: an 80 x 25 cell memory with an output window, a window-relative cursor and
/// the current attribute. Every back end presents these same cells; the console itself never
/// touches a terminal.
/// \ingroup core
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "velkarn/platform/core/changed_cells.h"

namespace velkarn::platform {
/// \addtogroup core
/// @{

inline constexpr int ScreenColumns = 80;             ///< columns of the screen
inline constexpr int ScreenRows = 25;                ///< rows of the screen
inline constexpr int RowStride = ScreenColumns * 2;  ///< bytes of one row of cell memory
inline constexpr std::size_t CellMemorySize = ScreenRows * RowStride;  ///< 4000 bytes

/// Attribute the console writes and clears with: bits 0-3 foreground, 4-6 background, 7 blink.
extern std::uint8_t CurrentColor;

/// The cell memory: character (code page 437) then attribute for each cell, rows of 160 bytes.
/// Cell (x, y) is at (y - 1) * 160 + (x - 1) * 2.
std::uint8_t* CellMemory();

/// Every console call that writes cells marks them as changed. A writer that goes to the cell
/// memory directly marks the rectangle it wrote (screen coordinates, inclusive; clipped to the
/// screen): what is shown on a terminal is brought up to date only where cells are marked.
void MarkCellsChanged(int x1, int y1, int x2, int y2);
/// The cells marked since the last call; the marks are cleared.
ChangedCells TakeChangedCells();

/// The output window: the part of the screen the console writes in.
struct OutputWindow {
  ///@{
  /// Left, top, right and bottom, screen coordinates, inclusive.
  std::uint8_t x1, y1, x2, y2;
  ///@}
};

/// Ignored unless 1 <= x1 <= x2 <= 80 and 1 <= y1 <= y2 <= 25; moves the cursor to the top-left.
void SetOutputWindow(int x1, int y1, int x2, int y2);
/// The output window set last (the whole screen at the start).
OutputWindow GetOutputWindow();

/// Window-relative cursor; positions outside the window are ignored.
void MoveCursor(int x, int y);
std::uint8_t CursorColumn();  ///< the cursor's column, relative to the window (1-based)
std::uint8_t CursorRow();     ///< the cursor's row, relative to the window (1-based)
/// Whether the cursor stands in the screen's last column (whatever the window).
bool CursorInLastScreenColumn();

/// Writes at the cursor in CurrentColor. After the window's right edge the cursor continues at
/// the left edge of the next line; after the bottom line the window scrolls up one line.
/// Every byte is a glyph, control codes included.
void WriteChar(std::uint8_t ch);
/// Writes each byte of `text` as WriteChar does.
void WriteText(std::string_view text);
/// Writes ch at the cursor in CurrentColor and leaves the cursor where it is, so that even the
/// window's last cell neither wraps nor scrolls.
void WriteCharInPlace(std::uint8_t ch);
/// Writes text, then ends the line: the cursor goes to the left edge of the next line, scrolling
/// the window when it was on the bottom line.
void WriteLine(std::string_view text = {});

/// Fills the window with blanks in CurrentColor; the cursor goes to the top-left.
void ClearWindow();
/// Blanks from the cursor to the window's right edge in CurrentColor; the cursor stays.
void ClearToEndOfLine();

/// Foreground c: when c > 15 the foreground becomes c mod 16 with blink on, otherwise c with
/// blink off. The background is kept.
void SetTextForeground(std::uint8_t c);
/// Background c: bits 4-6 become c mod 8; foreground and blink are kept.
void SetTextBackground(std::uint8_t c);

/// Cursor shape by start and end scan line; bit 5 of the start line (20h) hides the cursor.
void SetCursorShape(std::uint8_t start_line, std::uint8_t end_line);

/// The cursor's shape by its scan lines, as SetCursorShape set it.
struct CursorShape {
  ///@{
  /// Start and end scan line; bit 5 of the start line (20h) hides the cursor.
  std::uint8_t start_line, end_line;
  ///@}
};
/// The shape SetCursorShape set last.
CursorShape GetCursorShape();

/// Where the cursor stands on the screen, and whether it shows.
struct ScreenCursor {
  ///@{
  /// Screen coordinates, 1-based.
  std::uint8_t x, y;
  ///@}
  bool visible;  ///< false when the cursor shape hides it
};
/// Where the cursor stands on the screen and whether it shows; what a back end presents.
ScreenCursor GetScreenCursor();

/// Back to the state at program start: blanks in attribute 07h, the whole screen as window,
/// cursor at the top-left and visible, CurrentColor 07h.
void ResetConsole();

/// @}

}  // namespace velkarn::platform
