// Plain text lines on a console stream, each failure ending the program with a run-time error.
#pragma once

#include <cstdio>
#include <string_view>

namespace velkarn::helpbuild {

// Writes text and a line end, and flushes, so a failure shows at once (run-time error 101).
void WriteLine(std::FILE* out, std::string_view text);
// Reads one line and drops it; the end of the input counts as the line. A read failure is
// run-time error 100.
void DiscardLine(std::FILE* in);

}  // namespace velkarn::helpbuild
