/*
 * Checks the text console by writing through it and reading the cells back from a virtual screen
 * of 80 columns and 25 rows. The output window, cursor, current colour and marks of changed cells
 * are state outside the tests, so the fixture resets the virtual backend before each one. A
 * typical test fills the screen with a known pattern, sets a window and colour, writes, and then
 * looks both inside and just outside the window. Screen and window positions count from 1, while
 * offsets into cell memory and into the strings of RowText count from 0.
 */
#include "platform/core/console.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/virtual/virtual_backend.h"

namespace velkarn::platform {
namespace {

using virt::AttrAt;
using virt::CharAt;
using virt::RowText;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { virt::Reset(); }
};

// Fills the whole screen with a pattern so that any stray write shows.
void FillScreen(char ch, std::uint8_t attr) {
  // Cells lie in pairs of bytes, the character first and its attribute after it.
  for (std::size_t i = 0; i < CellMemorySize; i += 2) {
    CellMemory()[i] = static_cast<std::uint8_t>(ch);
    CellMemory()[i + 1] = attr;
  }
}

// Every call that writes cells marks exactly the columns it wrote in each row, so the screen is
// brought up to date by looking at those alone; calls that write nothing mark nothing.
TEST_F(ConsoleTest, EveryWriteMarksTheCellsItWrote) {
  struct Span {
    int y, x1, x2;
  };
  const struct {
    const char* name;
    void (*write)();
    std::vector<Span> marked;
  } cases[] = {
      {"text wrapping in a window",
       [] {
         // The window is five columns wide: ABCDE fills columns 10 to 14 of row 5, and FG goes to
         // columns 10 and 11 of row 6.
         SetOutputWindow(10, 5, 14, 7);
         WriteText("ABCDEFG");
       },
       {{5, 10, 14}, {6, 10, 11}}},
      {"a character in place",
       [] {
         MoveCursor(3, 4);
         WriteCharInPlace('x');
       },
       {{4, 3, 3}}},
      {"a window scrolled by its last cell",
       [] {
         // F lands in the last cell and scrolls the window, which rewrites both lines over their
         // full width.
         SetOutputWindow(10, 5, 12, 6);
         WriteText("ABCDEF");
       },
       {{5, 10, 12}, {6, 10, 12}}},
      {"the screen scrolled by a line on the bottom row",
       [] {
         MoveCursor(1, 25);
         WriteLine("hi");
       },
       [] {
         std::vector<Span> all;
         for (int y = 1; y <= ScreenRows; ++y) all.push_back({y, 1, 80});
         return all;
       }()},
      {"the rest of a line",
       [] {
         MoveCursor(70, 9);
         ClearToEndOfLine();
       },
       {{9, 70, 80}}},
      {"a window cleared",
       [] {
         SetOutputWindow(2, 3, 5, 4);
         ClearWindow();
       },
       {{3, 2, 5}, {4, 2, 5}}},
      {"two writes in one row",
       [] {
         // A row has one span, so writes at columns 20 and 30 are reported as 20 to 30, with the
         // untouched columns between.
         MoveCursor(20, 2);
         WriteChar('a');
         MoveCursor(30, 2);
         WriteChar('b');
       },
       {{2, 20, 30}}},
      {"a direct write, marked and clipped to the screen",
       [] {
         // A byte put straight into cell memory does not pass through the console, so it has to be
         // marked by hand. The range asked for runs to column 90 and row 30 and must come back cut
         // to 80 and 25.
         CellMemory()[(24 - 1) * RowStride + (76 - 1) * 2] = 'q';
         MarkCellsChanged(75, 24, 90, 30);
       },
       {{24, 75, 80}, {25, 75, 80}}},
      {"colours, cursor and window only",
       [] {
         SetTextForeground(3);
         SetTextBackground(5);
         SetOutputWindow(3, 3, 9, 9);
         MoveCursor(2, 2);
         SetCursorShape(0x20, 0);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    virt::Reset();
    FillScreen('.', 0x11);
    CurrentColor = 0x4E;
    // Throws away marks left by the preparation, so that the next take reports what c.write did
    // alone.
    TakeChangedCells();
    const std::vector<std::uint8_t> before(CellMemory(), CellMemory() + CellMemorySize);
    c.write();
    const ChangedCells changed = TakeChangedCells();
    ChangedCells expected;
    for (const Span& span : c.marked) MarkChanged(expected, span.y - 1, span.x1 - 1, span.x2 - 1);
    for (int row = 0; row < ScreenRows; ++row) {
      const ColumnSpan& got = changed.rows[row];
      const ColumnSpan& want = expected.rows[row];
      EXPECT_EQ(IsEmpty(got), IsEmpty(want)) << "row " << row + 1;
      if (!IsEmpty(got) && !IsEmpty(want)) {
        EXPECT_EQ(got.first, want.first) << "row " << row + 1;
        EXPECT_EQ(got.last, want.last) << "row " << row + 1;
      }
    }
    // A second check that does not rely on the table: each byte that differs from the snapshot
    // must lie in a marked span. Bytes 18 and 19 of a row both give index 9, which is column 10.
    for (std::size_t i = 0; i < CellMemorySize; ++i) {
      if (CellMemory()[i] == before[i]) continue;
      const int row = static_cast<int>(i / RowStride);
      const int column = static_cast<int>(i % RowStride / 2);
      EXPECT_TRUE(column >= changed.rows[row].first && column <= changed.rows[row].last)
          << "unmarked change at column " << column + 1 << ", row " << row + 1;
    }
    EXPECT_TRUE(IsEmpty(TakeChangedCells().rows[0])) << "the marks are cleared once taken";
  }
}

TEST_F(ConsoleTest, StartsBlankInLightGreyOnBlackWithTheWholeScreenAsWindow) {
  EXPECT_EQ(CurrentColor, 0x07);
  EXPECT_EQ(RowText(1), std::string(80, ' '));
  EXPECT_EQ(AttrAt(80, 25), 0x07);
  OutputWindow w = GetOutputWindow();
  EXPECT_EQ(w.x1, 1);
  EXPECT_EQ(w.y1, 1);
  EXPECT_EQ(w.x2, 80);
  EXPECT_EQ(w.y2, 25);
  EXPECT_TRUE(GetScreenCursor().visible);
}

TEST_F(ConsoleTest, TextWrapsAfterTheRightEdgeOfTheWindow) {
  FillScreen('.', 0x11);
  SetOutputWindow(10, 5, 14, 7);
  CurrentColor = 0x4E;
  WriteText("ABCDEFG");
  // substr(8, 7) takes columns 9 to 15, one more on either side of the window, so a write beyond
  // an edge would show.
  EXPECT_EQ(RowText(5).substr(8, 7), ".ABCDE.");
  EXPECT_EQ(RowText(6).substr(8, 7), ".FG....");
  EXPECT_EQ(AttrAt(14, 5), 0x4E);
  EXPECT_EQ(AttrAt(15, 5), 0x11);
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, WritingPastTheBottomLineScrollsOnlyTheWindow) {
  FillScreen('.', 0x11);
  SetOutputWindow(10, 5, 12, 6);
  CurrentColor = 0x20;
  WriteText("ABCDEF");  // fills both lines; the last cell moves the cursor on and scrolls
  EXPECT_EQ(RowText(5).substr(8, 5), ".DEF.");
  EXPECT_EQ(RowText(6).substr(8, 5), ".   .");
  EXPECT_EQ(AttrAt(10, 6), 0x20);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(RowText(4), std::string(80, '.'));
  EXPECT_EQ(RowText(7), std::string(80, '.'));
}

TEST_F(ConsoleTest, TheLastCellOfTheScreenScrollsTheWholeScreen) {
  MoveCursor(1, 1);
  WriteText("top");
  MoveCursor(80, 25);
  WriteChar('Z');
  EXPECT_EQ(RowText(24).substr(79), "Z");
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(RowText(1), std::string(80, ' '));
}

TEST_F(ConsoleTest, WritingInPlaceLeavesTheCursorAndScrollsNothing) {
  FillScreen('.', 0x11);
  CurrentColor = 0x4E;
  MoveCursor(80, 25);
  WriteCharInPlace('Z');
  EXPECT_EQ(CharAt(80, 25), 'Z');
  EXPECT_EQ(AttrAt(80, 25), 0x4E);
  EXPECT_EQ(RowText(25).substr(0, 79), std::string(79, '.'));
  EXPECT_EQ(RowText(1), std::string(80, '.'));
  EXPECT_EQ(GetScreenCursor().x, 80);
  EXPECT_EQ(GetScreenCursor().y, 25);

  SetOutputWindow(10, 5, 12, 6);
  // Window position 3,2 is screen column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6, the window's last
  // cell, where an ordinary write would scroll.
  MoveCursor(3, 2);
  WriteCharInPlace('Y');
  EXPECT_EQ(CharAt(12, 6), 'Y');
  EXPECT_EQ(RowText(5).substr(9, 3), "...");
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, WriteLineEndsTheLineAndScrollsOnTheBottomLine) {
  SetOutputWindow(1, 1, 80, 2);
  WriteLine("one");
  WriteText("two");
  // The cursor is already on the window's last line, so ending it scrolls: "one" is lost and "two"
  // moves to row 1.
  WriteLine();
  EXPECT_EQ(RowText(1).substr(0, 3), "two");
  EXPECT_EQ(RowText(2).substr(0, 3), "   ");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 2);
}

TEST_F(ConsoleTest, InvalidOutputWindowsAreIgnored) {
  SetOutputWindow(5, 5, 20, 10);
  MoveCursor(3, 2);
  // Each of these has an edge off the screen or its edges in the wrong order. Columns 300 and 301
  // would pass for 44 and 45 if they were cut to eight bits.
  struct Case {
    int x1, y1, x2, y2;
  } cases[] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
               {10, 1, 9, 25}, {1, 10, 80, 9}, {-1, 1, 5, 5},  {300, 1, 301, 2}};
  for (const Case& c : cases) {
    SetOutputWindow(c.x1, c.y1, c.x2, c.y2);
    OutputWindow w = GetOutputWindow();
    EXPECT_EQ(w.x1, 5) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    EXPECT_EQ(w.y1, 5);
    EXPECT_EQ(w.x2, 20);
    EXPECT_EQ(w.y2, 10);
    EXPECT_EQ(CursorColumn(), 3);
    EXPECT_EQ(CursorRow(), 2);
  }
  SetOutputWindow(7, 8, 7, 8);  // a single cell is a valid window
  EXPECT_EQ(GetOutputWindow().x1, 7);
  EXPECT_EQ(GetScreenCursor().x, 7);
  EXPECT_EQ(GetScreenCursor().y, 8);
}

TEST_F(ConsoleTest, TheCursorIsWindowRelativeAndPositionsOutsideAreIgnored) {
  SetOutputWindow(10, 5, 19, 9);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  MoveCursor(10, 5);
  EXPECT_EQ(GetScreenCursor().x, 19);
  EXPECT_EQ(GetScreenCursor().y, 9);
  // The window is 10 columns by 5 rows, so 11 and 6 are the first positions past its edges.
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 6}, {-3, 2}}) {
    MoveCursor(x, y);
    EXPECT_EQ(CursorColumn(), 10) << x << "," << y;
    EXPECT_EQ(CursorRow(), 5);
  }
}

TEST_F(ConsoleTest, ClearsFillTheWindowOrTheRestOfTheLineInTheCurrentColour) {
  FillScreen('#', 0x11);
  SetOutputWindow(3, 3, 6, 4);
  CurrentColor = 0x5F;
  MoveCursor(2, 2);
  ClearWindow();
  EXPECT_EQ(RowText(3).substr(1, 6), "#    #");
  EXPECT_EQ(RowText(4).substr(1, 6), "#    #");
  EXPECT_EQ(AttrAt(6, 4), 0x5F);
  EXPECT_EQ(AttrAt(7, 4), 0x11);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);

  // In a window four columns wide, "abcd" fills row 3 and "ef" starts row 4. Clearing from window
  // column 2 then blanks screen columns 4 to 6 and leaves the a.
  WriteText("abcdef");
  MoveCursor(2, 1);
  CurrentColor = 0x30;
  ClearToEndOfLine();
  EXPECT_EQ(RowText(3).substr(1, 6), "#a   #");
  EXPECT_EQ(RowText(4).substr(1, 6), "#ef  #");
  EXPECT_EQ(AttrAt(3, 3), 0x5F);
  EXPECT_EQ(AttrAt(4, 3), 0x30);
  EXPECT_EQ(AttrAt(7, 3), 0x11);
  EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(ConsoleTest, ForegroundAndBackgroundFollowTheBlinkRules) {
  // The low four bits of the attribute are the foreground, bits 4 to 6 the background and bit 7
  // blinking. Setting foreground 0x1E on 0x47 keeps background 4, takes foreground 14 and turns
  // blinking on, which gives 0xCE. Background 12 on 0x0E is taken as 4 and gives 0x4E.
  struct Case {
    std::uint8_t before;
    bool foreground;
    std::uint8_t c;
    std::uint8_t after;
  } cases[] = {
      {0x07, true, 14, 0x0E},       {0x9E, true, 14, 0x1E},  // a plain colour switches blink off
      {0x47, true, 14 + 128, 0xCE},                          // +128 asks for blinking
      {0x47, true, 0x1E, 0xCE},                              // any of bits 4-7 means blink
      {0x47, true, 255, 0xCF},      {0x8E, false, 3, 0xBE},  // background keeps blink
      {0x0E, false, 12, 0x4E},                               // background taken mod 8
      {0xFF, false, 0, 0x8F},
  };
  for (const Case& c : cases) {
    CurrentColor = c.before;
    if (c.foreground) {
      SetTextForeground(c.c);
    } else {
      SetTextBackground(c.c);
    }
    EXPECT_EQ(CurrentColor, c.after) << std::hex << "before " << int(c.before) << " c " << int(c.c)
                                     << (c.foreground ? " fg" : " bg");
  }
}

TEST_F(ConsoleTest, CursorStartLineWithBitFiveHidesTheCursor) {
  SetCursorShape(0x20, 0);
  EXPECT_FALSE(GetScreenCursor().visible);
  SetCursorShape(7, 8);
  EXPECT_TRUE(GetScreenCursor().visible);
  EXPECT_EQ(GetCursorShape().start_line, 7);
  EXPECT_EQ(GetCursorShape().end_line, 8);
  // 0x2C is 12 with bit five added: that bit hides the cursor whatever line the other bits name.
  SetCursorShape(0x2C, 13);
  EXPECT_FALSE(GetScreenCursor().visible);
  SetCursorShape(12, 13);
  EXPECT_TRUE(GetScreenCursor().visible);
}

}  // namespace
}  // namespace velkarn::platform
