/// \file
/// Single-line box frames and the titles in their top lines.
/// \ingroup screen
#pragma once

#include <cstdint>
#include <string_view>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Draws the box with corners (x1, y1) and (x2, y2) through the console in fore on back; the
/// colours stay set afterwards. The bottom-right corner may lie past the screen's right or
/// bottom edge: the cells off the screen are not drawn. Every character is written in place, so
/// a corner on the screen's last cell scrolls nothing. The output window must be the whole
/// screen.
void DrawFrame(int x1, int y1, int x2, int y2, std::uint8_t fore, std::uint8_t back);

/// Writes `title` in the current colour in the top line of the frame whose top-left corner is
/// (x, y) and whose inside is `width` columns wide, from column x + TitleOffset. A title longer
/// than the line holds keeps its first TitleRoom(width) characters. Cells past the screen's
/// right edge are not drawn. The output window must be the whole screen.
void DrawFrameTitle(int x, int y, int width, std::string_view title);

/// @}

}  // namespace velkarn::toolkit
