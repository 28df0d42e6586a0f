/// \file
/// The menu bar: a line of up to six main entries at fixed columns, one of them highlighted.
/// \ingroup menus
#pragma once

#include <array>
#include <cstdint>

#include "velkarn/toolkit/short_string.h"

namespace velkarn::toolkit {
/// \addtogroup menus
/// @{

/// The most entries a menu bar has.
inline constexpr std::uint8_t MaxBarEntries = 6;

/// Entry i (1-based) is drawn from column 13 * (i - 1) + 1: 1, 14, 27, 40, 53, 66.
struct MenuBar {
  std::array<String<13>, MaxBarEntries> Items;  ///< entry i (1-based) is Items[i - 1]
  std::int16_t Count;                           ///< entries in use, 1..6
  std::uint8_t Current;  ///< the highlighted entry, 1..Count; kept between runs
  /// Upper-case letters: the one at position i chooses entry i. An entry's text may mark its
  /// hot letter as a pull-down item's does ("E&xit"); that letter, upper-cased, is then its
  /// hot key instead.
  String<6> HotKeys;
};

/// Where the bar drawn or run last stands on the screen, for the clicks on it; ResetToolkitGlobals
/// resets it whole.
struct MenuBarState {
  std::array<String<13>, MaxBarEntries> ShownItems{};  ///< the entries' texts as drawn
  std::uint8_t ShownEntries = 0;                       ///< 0 before any bar is drawn
  std::uint8_t ShownRow = 0;                           ///< screen row
  std::uint8_t ShownLeft = 0;   ///< screen column of the output window's column 1
  std::uint8_t ShownRight = 0;  ///< the output window's right edge
  /// Equal when every field is equal.
  friend bool operator==(const MenuBarState&, const MenuBarState&) = default;
};
/// This module's record in the toolkit's one ToolkitState: the names below refer into it.
extern MenuBarState& menu_bar_state;

/// The entry of the bar drawn or run last whose text covers screen cell (x, y) and still stands
/// there on the screen, or 0.
std::uint8_t BarEntryAt(int x, int y);
/// Whether screen cell (x, y) lies on the row of the bar drawn or run last while one of its
/// entries still stands there.
bool OnShownBar(int x, int y);

/// Entry `entry` of the bar on row `row` of the output window, its mark taken out:
/// ListForeColor on ListBackColor, its marked letter, or without a mark its first character, in
/// HotKeyColor. Clicks find it by its drawn text. An entry number outside 1..6 draws nothing.
void DrawBarItem(std::uint8_t entry, std::uint8_t row, const MenuBar& bar);
/// The same entry in HighForeColor on HighBackColor, without a hot letter.
void DrawBarItemHighlighted(std::uint8_t entry, std::uint8_t row, const MenuBar& bar);
/// The whole line `row` in the bar's colours, every entry, and Current highlighted.
/// CurrentColor is left as it was.
void DrawMenuBar(std::uint8_t row, const MenuBar& bar);
/// Lets the user choose an entry with Left, Right, Enter, a hot key or a click on the entry and
/// returns it; Current holds it afterwards. A non-zero PendingCommand is taken as the first
/// command instead of a key; a pending Left or Right with a PendingBarEntry moves to that entry
/// instead of the neighbour. Never returns without a choice. CurrentColor is left as it was.
///
/// A Count outside 1..6 is taken as the nearest of 1 and 6, a Current outside 1..Count as the
/// nearest end of that range, and a hot key at a position beyond Count as no hot key.
std::uint8_t RunMenuBar(std::uint8_t row, MenuBar& bar);

/// @}

}  // namespace velkarn::toolkit
