/// \file
/// Text written straight into the cell memory at a place of the screen, for a program's own
/// status line or any text that must not move anything.
/// \ingroup core
#pragma once

#include <cstdint>
#include <string_view>

namespace velkarn::platform {
/// \addtogroup core
/// @{

/// Writes `text` (code page 437, every byte a glyph) in `attribute` from screen cell (x, y),
/// 1-based, whatever the output window. What would fall off the screen's right edge is cut off,
/// the screen's last cell is written like any other, and the cursor, the window and CurrentColor
/// stay as they were: nothing scrolls. A row outside 1..25 writes nothing; a column left of 1
/// loses the text's first characters to the edge.
void WriteAt(int x, int y, std::string_view text, std::uint8_t attribute);

/// @}

}  // namespace velkarn::platform
