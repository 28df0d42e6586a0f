/// \file
/// A program's own status line: its keys' names and labels ("F2-Save") on one row of the screen,
/// written without moving the cursor or scrolling, and a click on a label read as its key.
/// \ingroup screen
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velkarn/platform/core/attributes.h"
#include "velkarn/platform/core/console.h"
#include "velkarn/platform/core/keyboard.h"
#include "velkarn/toolkit/screen/mouse_gestures.h"
#include "velkarn/toolkit/screen/read_command.h"

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// One label: KeyName "F2", Label "Save" and the key F2 show as "F2-Save" (KeyName alone when
/// Label is empty). Key is what a click on it stands for, and so the command ReadCommand gives.
struct StatusLineItem {
  std::string KeyName;    ///< the key's name as shown ("F2")
  std::string Label;      ///< what it does ("Save"); empty for the name alone
  platform::PcKey Key{};  ///< the key a click on the label stands for
};

/// The items drawn from column X of row Row, two blanks apart, the rest of the row blank, all in
/// Attribute; what passes the screen's right edge is cut off. It holds strings, so it lives on
/// the stack or in a member, not in the memory pool.
struct StatusLine {
  std::vector<StatusLineItem> Items;                       ///< the labels, left to right
  int Row = platform::ScreenRows;                          ///< the screen row, 1-based
  int X = 1;                                               ///< the first item's column
  std::uint8_t Attribute = platform::monochrome::Reverse;  ///< the whole row's attribute
};

/// Attribute from the scheme's status-line colours (StatusForeColor on StatusBackColor).
void ApplyColorScheme(StatusLine& line);

/// Draws the whole row, cursor, output window and CurrentColor left as they were: even the
/// screen's last row, last cell included, never scrolls.
void DrawStatusLine(const StatusLine& line);

/// The key of the item whose drawn text (name, dash and label) a click hits; nothing for a click
/// elsewhere or another gesture. As a ReadCommand handler it makes the click read as that key:
///   ReadCommand(key, [&](const MouseGesture& g) { return StatusLineKeyAt(line, g); });
GestureKey StatusLineKeyAt(const StatusLine& line, const MouseGesture& gesture);

/// @}

}  // namespace velkarn::toolkit
