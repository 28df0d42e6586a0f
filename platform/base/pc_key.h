// The PC's keys as the back-end interface carries them: one key, the scan codes of the extended
// keys, and one thing the keyboard or the mouse gave. Reading them is platform/core/keyboard.h.
#pragma once

#include <cstdint>

#include "velkarn/platform/base/mouse.h"

namespace velkarn::platform {

// One key as a back end delivers it: ch != 0 is an ordinary key, ch == 0 an extended key.
struct PcKey {
  std::uint8_t ch;
  std::uint8_t scan;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

constexpr PcKey CharKey(std::uint8_t ch) { return PcKey{ch, 0}; }
constexpr PcKey ExtendedKey(std::uint8_t scan) { return PcKey{0, scan}; }

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                              F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x85, F12 = 0x86;
inline constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D,
                              End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
inline constexpr std::uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76,
                              CtrlHome = 0x77, CtrlPgUp = 0x84;
// Shift+F1..F10 are 54h..5Dh, Ctrl+F1..F10 5Eh..67h, Alt+F1..F10 68h..71h.
inline constexpr std::uint8_t ShiftF1 = 0x54, CtrlF1 = 0x5E, AltF1 = 0x68;
}  // namespace scan

// One thing the keyboard or the mouse gave, in the order they came: a key, or a mouse event.
struct InputItem {
  PcKey key{0, 0};
  bool is_mouse = false;
  MouseEvent mouse{};
};

}  // namespace velkarn::platform
