#include "toolkit/screen/mouse_gestures.h"

#include "platform/core/console.h"

namespace velkarn::toolkit {

namespace {

using platform::MouseAction;
using platform::MouseButton;

bool OnScreen(const platform::MouseEvent& event) {
  return event.x >= 1 && event.x <= platform::ScreenColumns && event.y >= 1 &&
         event.y <= platform::ScreenRows;
}

MouseGesture At(GestureKind kind, const platform::MouseEvent& event) {
  return MouseGesture{kind, event.x, event.y};
}

}  // namespace

const platform::MouseEvent& LastMouseEvent() { return mouse_gesture_state.LastMouseEvent; }

std::optional<MouseGesture> TakeMouseEvent(const platform::MouseEvent& event) {
  MouseGestureState& state = mouse_gesture_state;
  state.LastMouseEvent = event;
  if (!OnScreen(event)) return std::nullopt;
  switch (event.action) {
    case MouseAction::WheelUp:
      return At(GestureKind::WheelUp, event);
    case MouseAction::WheelDown:
      return At(GestureKind::WheelDown, event);
    case MouseAction::Press:
      if (event.button == MouseButton::Left) {
        state.LeftPressed = true;
        state.PressX = event.x;
        state.PressY = event.y;
      }
      return std::nullopt;
    case MouseAction::Release: {
      // A terminal may report a release without naming the button.
      const bool left = event.button == MouseButton::Left || event.button == MouseButton::None;
      if (!left || !state.LeftPressed) return std::nullopt;
      state.LeftPressed = false;
      if (event.x != state.PressX || event.y != state.PressY) return std::nullopt;
      return At(GestureKind::Click, event);
    }
    case MouseAction::Drag:
      return std::nullopt;
  }
  return std::nullopt;
}

void ForgetMousePress() { mouse_gesture_state.LeftPressed = false; }

}  // namespace velkarn::toolkit
