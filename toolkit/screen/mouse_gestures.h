/// \file
/// Mouse events as the toolkit's loops take them: a click is a left press and its release on the
/// same cell, a wheel notch counts at once; drags, the other buttons and a release on another
/// cell give nothing.
/// \ingroup screen
#pragma once

#include <cstdint>
#include <optional>

#include "velkarn/platform/base/mouse.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// What a gesture is: a click (a left press and its release on one cell), or a wheel notch.
enum class GestureKind : std::uint8_t { Click, WheelUp, WheelDown };

/// A second click on the same cell within this many milliseconds of the first, on the back
/// end's clock (platform::ClockMs), is a double click.
inline constexpr std::uint64_t DoubleClickMs = 500;

/// A gesture at screen cell (x, y), 1-based; a click's count is 2 for the second click of a
/// double click, 1 for any other.
struct MouseGesture {
  GestureKind kind;  ///< click or wheel notch
  int x;             ///< screen column, 1-based
  int y;             ///< screen row, 1-based
  int clicks = 1;    ///< 2 for the second click of a double click, else 1
};

/// Everything this module keeps between calls, a member of the toolkit's one ToolkitState;
/// ResetToolkitGlobals resets it with the rest.
struct MouseGestureState {
  platform::MouseEvent LastMouseEvent{};  ///< what LastMouseEvent() gives
  bool LeftPressed = false;  ///< a left press waits for its release at (PressX, PressY)
  std::uint8_t PressX = 0;   ///< the column of the waiting press
  std::uint8_t PressY = 0;   ///< the row of the waiting press
  /// The last click: its cell, when it ended, and its count (0 before the first, and once a key
  /// has come after it).
  std::uint8_t ClickX = 0;
  std::uint8_t ClickY = 0;      ///< the row of the last click, as ClickX its column
  std::uint64_t ClickMs = 0;    ///< when the last click ended, on the back end's clock
  std::uint8_t ClickCount = 0;  ///< the last click's count
  /// A toolkit loop chose on the last click: the second click of its double click is no gesture.
  bool DropSecondClick = false;
  /// Equal when every field is equal.
  friend bool operator==(const MouseGestureState&, const MouseGestureState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern MouseGestureState& mouse_gesture_state;

/// The mouse event read last by any of the toolkit's reads (a command, a wait): for a program's
/// own screens, after ReadCommandOrMouse gave cmdMouse it is the release of the left button that
/// ended a click, or a WheelUp or WheelDown notch. All zero before the first event.
const platform::MouseEvent& LastMouseEvent();

/// For a program's own screens, after ReadCommandOrMouse gave cmdMouse for a click: 2 when that
/// click was the second of a double click (the same cell, within DoubleClickMs of the first, no
/// key between them), else 1; 0 before the first click and once a key came after it. A third
/// click starts anew at 1.
int LastClickCount();

/// Takes one event as read: remembers it as the last one and gives the gesture it completes.
std::optional<MouseGesture> TakeMouseEvent(const platform::MouseEvent& event);

/// A key came: a press made before it is not the start of a click any more, nor a click before
/// it the first of a double click.
void ForgetMousePress();

/// A loop has closed on the click just taken (a list chose its item): the second click of a
/// double click there, coming after it, is dropped rather than taken by whatever reads next.
void DropSecondClickOfDouble();

/// @}

}  // namespace velkarn::toolkit
