/*
 * Keeps the screen as file-wide state that the console functions share: cells, changed spans,
 * window, cursor and colour. A write stores character and attribute through CellAt and marks the
 * same columns, so that TakeChangedCells can later hand over the spans to show. The cursor is held
 * in screen coordinates and converted to window-relative ones in MoveCursor, CursorColumn and
 * CursorRow. Lines end in NextLine, which scrolls only from the window's bottom row.
 */
#include "platform/core/console.h"

#include <algorithm>
#include <array>

namespace velkarn::platform {

static_assert(ChangedRows == ScreenRows && ChangedColumns == ScreenColumns);

std::uint8_t CurrentColor = 0x07;

namespace {

constexpr std::uint8_t Blank = ' ';
constexpr std::uint8_t StartAttribute = 0x07;
constexpr std::uint8_t HiddenCursorBit = 0x20;

std::array<std::uint8_t, CellMemorySize> cells = [] {
  std::array<std::uint8_t, CellMemorySize> blank_screen{};
  for (std::size_t i = 0; i < blank_screen.size(); i += 2) {
    blank_screen[i] = Blank;
    blank_screen[i + 1] = StartAttribute;
  }
  return blank_screen;
}();
// Starts fully marked, so the first TakeChangedCells yields the whole screen even when nothing was
// written.
ChangedCells changed = [] {
  ChangedCells everything;
  MarkAllChanged(everything);
  return everything;
}();
OutputWindow window{1, 1, ScreenColumns, ScreenRows};
// The cursor in screen coordinates; always inside the window.
int cursor_x = 1;
int cursor_y = 1;
std::uint8_t cursor_start_line = 6;
std::uint8_t cursor_end_line = 7;

// Takes 1-based screen coordinates and does not check them. (80, 25) gives 24 * 160 + 158 = 3998,
// the last cell's character byte.
std::uint8_t* CellAt(int x, int y) { return &cells[(y - 1) * RowStride + (x - 1) * 2]; }

void FillRow(int y, int x1, int x2) {
  MarkChanged(changed, y - 1, x1 - 1, x2 - 1);
  for (int x = x1; x <= x2; ++x) {
    std::uint8_t* cell = CellAt(x, y);
    cell[0] = Blank;
    cell[1] = CurrentColor;
  }
}

// Rows are copied from the top down, so each is read before it is overwritten. A window of one row
// skips the loop and is just blanked.
void ScrollWindowUp() {
  const std::size_t row_bytes = static_cast<std::size_t>(window.x2 - window.x1 + 1) * 2;
  for (int y = window.y1; y < window.y2; ++y) {
    std::copy_n(CellAt(window.x1, y + 1), row_bytes, CellAt(window.x1, y));
    MarkChanged(changed, y - 1, window.x1 - 1, window.x2 - 1);
  }
  FillRow(window.y2, window.x1, window.x2);
}

void NextLine() {
  cursor_x = window.x1;
  if (cursor_y < window.y2) {
    ++cursor_y;
  } else {
    ScrollWindowUp();
  }
}

}  // namespace

std::uint8_t* CellMemory() { return cells.data(); }

void MarkCellsChanged(int x1, int y1, int x2, int y2) {
  for (int y = std::max(y1, 1); y <= std::min(y2, ScreenRows); ++y) {
    MarkChanged(changed, y - 1, x1 - 1, x2 - 1);
  }
}

ChangedCells TakeChangedCells() {
  const ChangedCells taken = changed;
  changed = ChangedCells{};
  return taken;
}

// A refused rectangle changes nothing. An accepted one takes the cursor along, which keeps it
// inside the window.
void SetOutputWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || x1 > x2 || x2 > ScreenColumns || y1 < 1 || y1 > y2 || y2 > ScreenRows) return;
  window = OutputWindow{static_cast<std::uint8_t>(x1), static_cast<std::uint8_t>(y1),
                        static_cast<std::uint8_t>(x2), static_cast<std::uint8_t>(y2)};
  cursor_x = x1;
  cursor_y = y1;
}

OutputWindow GetOutputWindow() { return window; }

void MoveCursor(int x, int y) {
  if (x < 1 || y < 1 || x > window.x2 - window.x1 + 1 || y > window.y2 - window.y1 + 1) return;
  cursor_x = window.x1 + x - 1;
  cursor_y = window.y1 + y - 1;
}

std::uint8_t CursorColumn() { return static_cast<std::uint8_t>(cursor_x - window.x1 + 1); }
std::uint8_t CursorRow() { return static_cast<std::uint8_t>(cursor_y - window.y1 + 1); }
bool CursorInLastScreenColumn() { return cursor_x == ScreenColumns; }

// The wrap comes as soon as the right edge is filled, not with the next character: WriteLine of 80
// characters from column 1 of the full screen ends two lines down.
void WriteChar(std::uint8_t ch) {
  WriteCharInPlace(ch);
  if (cursor_x < window.x2) {
    ++cursor_x;
  } else {
    NextLine();
  }
}

void WriteCharInPlace(std::uint8_t ch) {
  std::uint8_t* cell = CellAt(cursor_x, cursor_y);
  cell[0] = ch;
  cell[1] = CurrentColor;
  MarkChanged(changed, cursor_y - 1, cursor_x - 1, cursor_x - 1);
}

void WriteText(std::string_view text) {
  for (char ch : text) WriteChar(static_cast<std::uint8_t>(ch));
}

void WriteLine(std::string_view text) {
  WriteText(text);
  NextLine();
}

void ClearWindow() {
  for (int y = window.y1; y <= window.y2; ++y) FillRow(y, window.x1, window.x2);
  cursor_x = window.x1;
  cursor_y = window.y1;
}

void ClearToEndOfLine() { FillRow(cursor_y, cursor_x, window.x2); }

// Bit 7 is left out of the kept background, so blink depends on c alone: from 1Fh, c = 20 gives
// 94h and c = 7 gives 17h.
void SetTextForeground(std::uint8_t c) {
  const std::uint8_t background = CurrentColor & 0x70;
  if (c > 15) {
    CurrentColor = static_cast<std::uint8_t>(background | (c & 0x0F) | 0x80);
  } else {
    CurrentColor = static_cast<std::uint8_t>(background | c);
  }
}

void SetTextBackground(std::uint8_t c) {
  CurrentColor = static_cast<std::uint8_t>((CurrentColor & 0x8F) | ((c & 0x07) << 4));
}

void SetCursorShape(std::uint8_t start_line, std::uint8_t end_line) {
  cursor_start_line = start_line;
  cursor_end_line = end_line;
}

CursorShape GetCursorShape() { return CursorShape{cursor_start_line, cursor_end_line}; }

ScreenCursor GetScreenCursor() {
  return ScreenCursor{static_cast<std::uint8_t>(cursor_x), static_cast<std::uint8_t>(cursor_y),
                      (cursor_start_line & HiddenCursorBit) == 0};
}

// Colour and window are set before ClearWindow, which fills with the one, covers the other and
// homes the cursor.
void ResetConsole() {
  CurrentColor = StartAttribute;
  window = OutputWindow{1, 1, ScreenColumns, ScreenRows};
  ClearWindow();
  cursor_start_line = 6;
  cursor_end_line = 7;
}

}  // namespace velkarn::platform
