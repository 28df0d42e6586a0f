/// \file
/// The PC's keys as the back-end interface carries them: one key, the scan codes of the extended
/// keys, and one thing the keyboard or the mouse gave. Reading them is platform/core/keyboard.h.
/// \ingroup base
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "velkarn/platform/base/mouse.h"

namespace velkarn::platform {
/// \addtogroup base
/// @{

/// One key as a back end delivers it: ch != 0 is an ordinary key, ch == 0 an extended key.
struct PcKey {
  std::uint8_t ch;    ///< the character (code page 437), 0 for an extended key
  std::uint8_t scan;  ///< the scan code of an extended key (platform::scan), 0 for an ordinary one
  /// Equal when every field is equal.
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

/// The ordinary key of character `ch`.
constexpr PcKey CharKey(std::uint8_t ch) { return PcKey{ch, 0}; }
/// The extended key of scan code `scan`.
constexpr PcKey ExtendedKey(std::uint8_t scan) { return PcKey{0, scan}; }

/// PC scan codes of the extended keys.
namespace scan {
/** \name Function keys */
///@{
/// F1 to F12.
inline constexpr std::uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                              F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44, F11 = 0x85, F12 = 0x86;
///@}
/** \name Cursor and editing keys */
///@{
/// The keys of the cursor and editing blocks, plain and with Ctrl.
inline constexpr std::uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D,
                              End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
inline constexpr std::uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76,
                              CtrlHome = 0x77, CtrlPgUp = 0x84;
///@}
/** \name Function keys with Shift, Ctrl and Alt */
///@{
/// Shift+F1..F10 are 54h..5Dh, Ctrl+F1..F10 5Eh..67h, Alt+F1..F10 68h..71h.
inline constexpr std::uint8_t ShiftF1 = 0x54, CtrlF1 = 0x5E, AltF1 = 0x68;
inline constexpr std::uint8_t ShiftF11 = 0x87, ShiftF12 = 0x88, CtrlF11 = 0x89, CtrlF12 = 0x8A,
                              AltF11 = 0x8B, AltF12 = 0x8C;
///@}
/** \name More keys with Shift, Ctrl and Alt */
///@{
/// Shift+Tab, and the cursor and editing keys with Ctrl and Alt.
inline constexpr std::uint8_t ShiftTab = 0x0F, CtrlUp = 0x8D, CtrlDown = 0x91, CtrlIns = 0x92,
                              CtrlDel = 0x93;
inline constexpr std::uint8_t AltHome = 0x97, AltUp = 0x98, AltPgUp = 0x99, AltLeft = 0x9B,
                              AltRight = 0x9D, AltEnd = 0x9F, AltDown = 0xA0, AltPgDn = 0xA1,
                              AltIns = 0xA2, AltDel = 0xA3;
///@}
/** \name Alt with a letter */
///@{
/// Alt with a letter: the scan code of the letter's key, numbered along the keyboard's rows.
inline constexpr std::uint8_t AltQ = 0x10, AltW = 0x11, AltE = 0x12, AltR = 0x13, AltT = 0x14,
                              AltY = 0x15, AltU = 0x16, AltI = 0x17, AltO = 0x18, AltP = 0x19;
inline constexpr std::uint8_t AltA = 0x1E, AltS = 0x1F, AltD = 0x20, AltF = 0x21, AltG = 0x22,
                              AltH = 0x23, AltJ = 0x24, AltK = 0x25, AltL = 0x26;
inline constexpr std::uint8_t AltZ = 0x2C, AltX = 0x2D, AltC = 0x2E, AltV = 0x2F, AltB = 0x30,
                              AltN = 0x31, AltM = 0x32;
///@}

/// The scan code of Alt with `letter` ('a'..'z' or 'A'..'Z': Shift makes no other key), 0 for
/// any other character.
constexpr std::uint8_t AltLetter(char letter) {
  constexpr std::array<std::uint8_t, 26> ByLetter = {
      AltA, AltB, AltC, AltD, AltE, AltF, AltG, AltH, AltI, AltJ, AltK, AltL, AltM,
      AltN, AltO, AltP, AltQ, AltR, AltS, AltT, AltU, AltV, AltW, AltX, AltY, AltZ};
  if (letter >= 'a' && letter <= 'z') return ByLetter[static_cast<std::size_t>(letter - 'a')];
  if (letter >= 'A' && letter <= 'Z') return ByLetter[static_cast<std::size_t>(letter - 'A')];
  return 0;
}
}  // namespace scan

/// One thing the keyboard or the mouse gave, in the order they came: a key, or a mouse event.
struct InputItem {
  PcKey key{0, 0};        ///< the key, where is_mouse is false
  bool is_mouse = false;  ///< whether the item is a mouse event
  MouseEvent mouse{};     ///< the mouse event, where is_mouse is true
};

/// @}

}  // namespace velkarn::platform
