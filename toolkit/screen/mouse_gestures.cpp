/*
 * Turns raw mouse events into clicks and wheel notches, keeping what it must remember between
 * events in the shared mouse_gesture_state. A left press is stored there, the release is checked
 * against it, and a match goes on to be counted as a first or second click. A key read in between
 * must call ForgetMousePress, or clicks on either side of it would still pair up.
 */
#include "toolkit/screen/mouse_gestures.h"

#include "platform/core/console.h"
#include "platform/core/speaker.h"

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

// A click ended at the event's cell: counted against the one before it.
std::optional<MouseGesture> CountedClick(const platform::MouseEvent& event) {
  MouseGestureState& state = mouse_gesture_state;
  const std::uint64_t now = platform::ClockMs();
  // With DoubleClickMs 500, clicks on one cell at 1000 and 1500 ms make a double click. A third at
  // 1600 finds ClickCount 2 and so counts as 1 again.
  const bool second = state.ClickCount == 1 && state.ClickX == event.x && state.ClickY == event.y &&
                      now - state.ClickMs <= DoubleClickMs;
  const bool dropped = second && state.DropSecondClick;
  // Cleared by whichever click comes next, so the request cannot swallow a later double click.
  state.DropSecondClick = false;
  state.ClickX = event.x;
  state.ClickY = event.y;
  state.ClickMs = now;
  state.ClickCount = second ? 2 : 1;
  // The dropped click is already recorded with count 2, so the one after it starts anew.
  if (dropped) return std::nullopt;
  MouseGesture click = At(GestureKind::Click, event);
  click.clicks = state.ClickCount;
  return click;
}

}  // namespace

const platform::MouseEvent& LastMouseEvent() { return mouse_gesture_state.LastMouseEvent; }

int LastClickCount() { return mouse_gesture_state.ClickCount; }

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
      // The press is used up before the cells are compared: a release on another cell ends it too.
      state.LeftPressed = false;
      if (event.x != state.PressX || event.y != state.PressY) return std::nullopt;
      return CountedClick(event);
    }
    case MouseAction::Drag:
      return std::nullopt;
  }
  return std::nullopt;
}

void ForgetMousePress() {
  MouseGestureState& state = mouse_gesture_state;
  state.LeftPressed = false;
  state.ClickCount = 0;
  state.DropSecondClick = false;
}

void DropSecondClickOfDouble() {
  // After a count of 2 the next click can't be a second one, so there is nothing to drop.
  if (mouse_gesture_state.ClickCount == 1) mouse_gesture_state.DropSecondClick = true;
}

}  // namespace velkarn::toolkit
