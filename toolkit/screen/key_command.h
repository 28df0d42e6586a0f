/// \file
/// The command codes the key decoder turns keys into.
/// \ingroup screen
#pragma once

#include <cstdint>

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// A key as a command: what ReadCommand gives for the keys the toolkit's loops use.
enum KeyCommand : std::uint8_t {
  cmdNone = 0,  ///< an extended key without a command
  cmdEnter = 1,
  cmdLeft = 4,
  cmdRight = 5,
  cmdUp = 6,
  cmdDown = 7,
  cmdHome = 8,
  cmdEnd = 9,
  cmdPgUp = 10,
  cmdPgDn = 11,
  cmdEsc = 12,
  cmdBackspace = 13,
  cmdF1 = 21,  ///< handled by the decoder itself, never returned
  cmdF2 = 22,
  cmdF3 = 23,
  cmdF4 = 24,
  cmdF5 = 25,
  cmdF6 = 26,
  cmdF7 = 27,
  cmdF8 = 28,
  cmdF9 = 29,
  cmdF10 = 30,
  cmdDigit4 = 31,
  cmdDigit6 = 32,
  cmdCtrlRight = 33,
  cmdCtrlLeft = 34,
  cmdPlus = 35,
  cmdMinus = 36,
  cmdIns = 39,
  cmdDel = 40,
  cmdMouse = 41,    ///< a mouse gesture, from ReadCommandOrMouse only
  cmdTimeOut = 42,  ///< the time ran out, from ReadCommandWithin only
  cmdChar = 255,    ///< any other ordinary character
};

/// @}

}  // namespace velkarn::toolkit
