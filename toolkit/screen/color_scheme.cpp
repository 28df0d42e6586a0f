#include "toolkit/screen/color_scheme.h"

#include "platform/backend.h"
#include "platform/console.h"
#include "toolkit/screen/screen_buffer.h"

namespace toolkit {

std::uint8_t VideoMode = 0;

std::uint8_t FrameBackColor = 0;
std::uint8_t FrameForeColor = 0;
std::uint8_t HighForeColor = 0;
std::uint8_t HotKeyColor = 0;
std::uint8_t ItemForeColor = 0;
std::uint8_t MaskedForeColor = 0;
std::uint8_t HighBackColor = 0;
std::uint8_t ListBackColor = 0;
std::uint8_t ListForeColor = 0;
std::uint8_t ValueBackColor = 0;
std::uint8_t ValueForeColor = 0;
std::uint8_t InputForeColor = 0;
std::uint8_t InputBackColor = 0;
std::uint8_t ScreenForeColor = 0;
std::uint8_t ScreenBackColor = 0;
std::uint8_t StatusForeColor = 0;
std::uint8_t StatusBackColor = 0;
std::uint8_t CursorStartLine = 0;
std::uint8_t CursorEndLine = 0;

namespace {

struct SlotValues {
  std::uint8_t* slot;
  std::uint8_t monochrome;
  std::uint8_t colour;
};

const SlotValues Scheme[] = {
    {&FrameBackColor, 7, 5},   {&FrameForeColor, 0, 14},  {&HighForeColor, 0, 15},
    {&HotKeyColor, 15, 14},    {&ItemForeColor, 15, 15},  {&MaskedForeColor, 7, 0},
    {&HighBackColor, 7, 4},    {&ListBackColor, 0, 3},    {&ListForeColor, 7, 15},
    {&ValueBackColor, 0, 0},   {&ValueForeColor, 15, 14}, {&InputForeColor, 0, 14},
    {&InputBackColor, 7, 1},   {&ScreenForeColor, 15, 15}, {&ScreenBackColor, 0, 1},
    {&StatusForeColor, 0, 0},  {&StatusBackColor, 7, 7}, {&CursorStartLine, 12, 7},
    {&CursorEndLine, 13, 8},
};

}  // namespace

void ChooseColorScheme() {
  VideoMode = platform::CurrentBackend().VideoMode();
  // Monochrome and colour displays show the same cell memory here.
  VideoBuffer = platform::CellMemory();
  const bool monochrome = VideoMode == MonochromeVideoMode;
  for (const SlotValues& values : Scheme) {
    *values.slot = monochrome ? values.monochrome : values.colour;
  }
}

}  // namespace toolkit
