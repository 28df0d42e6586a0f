// The program's start-up: the report on a bare screen, the wait for Enter, the welcome window,
// and the main screen with the menu bar on row 1 and the status line on row 25.
#pragma once

#include <string_view>

namespace velkarn::shell {

// Row 4 of the start-up report.
inline constexpr std::string_view MakerNotice =
    "A demonstration of the screen toolkit, brought to you by Kestrova Computing";
// Row 25 of the main screen, in the status colours.
inline constexpr std::string_view StatusLineText =
    "<Arrows>-Move  <Enter>-Select/Change  <Esc>-Cancel  F1-Help  F10-Main Menu";

// Everything from the toolkit's initialisation to the main screen, in its fixed order. Needs an
// installed back end; leaves the screen colours current and PendingCommand at cmdEnter, so the
// first run of the menu bar opens Execute without a key.
void RunStartUp();

}  // namespace velkarn::shell
