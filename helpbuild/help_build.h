// The help file builder: reports the free and the needed space, then writes the help file into
// the current directory, or gives up after waiting for a line when there is too little room.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace velkarn::helpbuild {

inline constexpr std::int32_t SpaceNeeded = 4794;
inline constexpr std::string_view HelpFileName = "velkarn.hlp";

// The free-space figure as the signed 32-bit number the check compares: larger figures are
// capped at 2147483647.
std::int32_t FreeSpaceFigure(std::int64_t disk_free);

// Runs the builder once with its lines on `out` and the line read on the give-up path from `in`.
// Returning means the program ends with status 0; every failure ends it with a run-time error.
void RunHelpBuild(std::FILE* out, std::FILE* in);

}  // namespace velkarn::helpbuild
