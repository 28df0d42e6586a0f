/*
 * Hides or shows the hardware cursor. ShowCursor takes its scan lines from the colour scheme, so
 * ChooseColorScheme must have run first.
 */
#include "toolkit/screen/cursor_shape.h"

#include <cstdint>

#include "platform/core/console.h"
#include "toolkit/screen/color_scheme.h"

namespace velkarn::toolkit {

namespace {
constexpr std::uint8_t HiddenStartLine = 0x20;
}

void HideCursor() { platform::SetCursorShape(HiddenStartLine, 0); }

void ShowCursor() { platform::SetCursorShape(CursorStartLine, CursorEndLine); }

}  // namespace velkarn::toolkit
