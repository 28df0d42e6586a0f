/*
 * Fills the colour slots from a table with one row per slot, picking the monochrome or the colour
 * column by the video mode. The drawing code reads the slots, so this runs before anything is
 * drawn.
 */
#include "toolkit/screen/color_scheme.h"

#include "platform/base/backend.h"
#include "platform/core/console.h"
#include "toolkit/screen/screen_buffer.h"

namespace velkarn::toolkit {

namespace {

struct SlotValues {
  std::uint8_t* slot;
  std::uint8_t monochrome;
  std::uint8_t colour;
};

// Each row is slot, monochrome value, colour value. A slot without a row keeps the value it had.
const SlotValues Scheme[] = {
    {&FrameBackColor, 7, 5},  {&FrameForeColor, 0, 14},   {&HighForeColor, 0, 15},
    {&HotKeyColor, 15, 14},   {&ItemForeColor, 15, 15},   {&MaskedForeColor, 7, 0},
    {&HighBackColor, 7, 4},   {&ListBackColor, 0, 3},     {&ListForeColor, 7, 15},
    {&ValueBackColor, 0, 0},  {&ValueForeColor, 15, 14},  {&InputForeColor, 0, 14},
    {&InputBackColor, 7, 1},  {&ScreenForeColor, 15, 15}, {&ScreenBackColor, 0, 1},
    {&StatusForeColor, 0, 0}, {&StatusBackColor, 7, 7},   {&CursorStartLine, 12, 7},
    {&CursorEndLine, 13, 8},
};

}  // namespace

void ChooseColorScheme() {
  VideoMode = platform::CurrentBackend().VideoMode();
  // Monochrome and colour displays show the same cell memory here.
  VideoBuffer = platform::CellMemory();
  // In mode 7 FrameBackColor becomes 7; in any other mode it becomes 5.
  const bool monochrome = VideoMode == MonochromeVideoMode;
  for (const SlotValues& values : Scheme) {
    *values.slot = monochrome ? values.monochrome : values.colour;
  }
}

}  // namespace velkarn::toolkit
