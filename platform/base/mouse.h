/// \file
/// Mouse reports as the programs read them: one event for each press, release, drag step or wheel
/// notch, at a cell of the 80 x 25 screen. The mouse gives the commands the keys give; a read
/// that asks for keys only never sees it.
/// \ingroup base
#pragma once

#include <cstdint>

namespace velkarn::platform {
/// \addtogroup base
/// @{

enum class MouseAction : std::uint8_t { Press, Release, Drag, WheelUp, WheelDown };
enum class MouseButton : std::uint8_t { Left, Middle, Right, None };

/// Modifier bits held with a mouse event.
inline constexpr std::uint8_t MouseShift = 1, MouseAlt = 2, MouseCtrl = 4;

struct MouseEvent {
  MouseAction action = MouseAction::Press;
  MouseButton button = MouseButton::None;  ///< None for the wheel and for motion without a button
  std::uint8_t x = 0, y = 0;               ///< screen coordinates, 1-based (1..80, 1..25)
  std::uint8_t modifiers = 0;              ///< MouseShift | MouseAlt | MouseCtrl
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

/// @}

}  // namespace velkarn::platform
