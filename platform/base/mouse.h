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

/// What a mouse event is: a button pressed or released, the mouse moved with a button held
/// (or none), or a wheel notch.
enum class MouseAction : std::uint8_t { Press, Release, Drag, WheelUp, WheelDown };
/// The button of a mouse event.
enum class MouseButton : std::uint8_t { Left, Middle, Right, None };

/** \name Modifier bits */
///@{
/// Modifier bits held with a mouse event.
inline constexpr std::uint8_t MouseShift = 1, MouseAlt = 2, MouseCtrl = 4;
///@}

/// One mouse event at a screen cell.
struct MouseEvent {
  MouseAction action = MouseAction::Press;  ///< what happened
  MouseButton button = MouseButton::None;   ///< None for the wheel and for motion without a button
  /** \name Cell */
  ///@{
  /// Screen coordinates, 1-based (1..80, 1..25).
  std::uint8_t x = 0, y = 0;
  ///@}
  std::uint8_t modifiers = 0;  ///< MouseShift | MouseAlt | MouseCtrl
  /// Equal when every field is equal.
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

/// @}

}  // namespace velkarn::platform
