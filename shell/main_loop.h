// The main loop: the menu bar chooses an entry, the entry's pull-down runs until it is left, and
// every item chosen in it becomes a toolkit operation or a demonstration procedure.
#pragma once

#include <cstdint>

namespace velkarn::shell {

// Help numbers of the main screen and of each pull-down and item.
namespace help {
inline constexpr std::int16_t MenuBar = 1;
inline constexpr std::int16_t DataEntry = 2;
inline constexpr std::int16_t PickNumber = 3;
inline constexpr std::int16_t FileSelect = 4;
inline constexpr std::int16_t SetMask = 5;
inline constexpr std::int16_t Execute = 8;
}  // namespace help

// Entries of the main menu bar.
inline constexpr std::uint8_t ExecuteEntry = 1;
inline constexpr std::uint8_t FileSelectEntry = 2;
inline constexpr std::uint8_t DataEntryEntry = 3;
inline constexpr std::uint8_t QuitEntry = 4;

// One pass: the bar's choice and its pull-down until that is left. Returns after a declined
// Quit too; a confirmed one ends the program.
void RunMainLoopPass();
// Passes without end; the program leaves only through Quit.
[[noreturn]] void RunMainLoop();

void RunExecuteLoop();
void RunFileSelectLoop();
void RunDataEntryLoop();

}  // namespace velkarn::shell
