// Single-line box frames.
#pragma once

#include <cstdint>

namespace toolkit {

// Draws the box with corners (x1, y1) and (x2, y2) through the console in fore on back; the
// colours stay set afterwards. The output window must be the whole screen.
void DrawFrame(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2,
               std::uint8_t fore, std::uint8_t back);

}  // namespace toolkit
