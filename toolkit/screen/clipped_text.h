// Writing inside a frame that the screen's edge may clip: a line stops at the screen's right
// edge instead of wrapping, and a place outside the output window is not written at all.
#pragma once

#include <cstdint>
#include <string_view>

namespace velkarn::toolkit {

// One line written at the cursor piece by piece.
struct CutLine {
  bool at_edge = false;  // a character has gone to the screen's last column
};

// Writes at the cursor as the console does, except that the character landing on the screen's
// last column is written without moving the cursor on and every later one of the line is
// dropped; a line that never reaches that column is written exactly as by the console.
void WriteCut(CutLine& line, std::uint8_t ch);
void WriteCut(CutLine& line, std::string_view text);

// Moves the window-relative cursor to (x, y) when that place is inside the output window and
// says whether it did; otherwise the cursor stays.
bool MoveCursorInside(int x, int y);

}  // namespace velkarn::toolkit
