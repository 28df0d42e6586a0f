// Mouse events as the toolkit's loops take them: a click is a left press and its release on the
// same cell, a wheel notch counts at once; drags, the other buttons and a release on another
// cell give nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "velkarn/platform/base/mouse.h"

namespace velkarn::toolkit {

enum class GestureKind : std::uint8_t { Click, WheelUp, WheelDown };

// A gesture at screen cell (x, y), 1-based.
struct MouseGesture {
  GestureKind kind;
  int x;
  int y;
};

// Everything this module keeps between calls, a member of the toolkit's one ToolkitState;
// ResetToolkitGlobals resets it with the rest.
struct MouseGestureState {
  platform::MouseEvent LastMouseEvent{};
  bool LeftPressed = false;  // a left press waits for its release at (PressX, PressY)
  std::uint8_t PressX = 0;
  std::uint8_t PressY = 0;
  friend bool operator==(const MouseGestureState&, const MouseGestureState&) = default;
};
extern MouseGestureState& mouse_gesture_state;

// The mouse event read last by any of the toolkit's reads (a command, a wait): for a program's
// own screens, after ReadCommandOrMouse gave cmdMouse it is the release of the left button that
// ended a click, or a WheelUp or WheelDown notch. All zero before the first event.
const platform::MouseEvent& LastMouseEvent();

// Takes one event as read: remembers it as the last one and gives the gesture it completes.
std::optional<MouseGesture> TakeMouseEvent(const platform::MouseEvent& event);

// A key came: a press made before it is not the start of a click any more.
void ForgetMousePress();

}  // namespace velkarn::toolkit
