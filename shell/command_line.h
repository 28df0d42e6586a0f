// demoshell's command line: --help and --version answered without a terminal, anything else
// refused.
#pragma once

#include <cstdio>
#include <optional>
#include <span>

namespace velkarn::shell {

// Exit statuses of the command line alone.
constexpr int UsageStatus = 2;

// What the arguments after the program's name ask for: nothing when the program is to run its
// screen (no arguments); otherwise the exit status, after the usage and its notes on `out`
// (--help, 0), the version on `out` (--version, 0), or the usage on `err` (anything else,
// UsageStatus).
std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, std::FILE* out,
                                     std::FILE* err);

}  // namespace velkarn::shell
