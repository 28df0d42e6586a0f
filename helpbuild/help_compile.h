// Compiling a help source: read, checked and turned into records before anything is written,
// so an error leaves the output (and the header) as they were.
#pragma once

#include <cstdio>

#include "helpbuild/command_line.h"

namespace velkarn::helpbuild {

// Writes line.Output (and line.Header when given) from line.Source. Returns 0, or 1 after
// "SOURCE:LINE: what is wrong" (or "SOURCE: ..." when the source cannot be read, or
// "helpbuild: ..." when the disk has too little room) on `err`. A failing write ends the
// program with its run-time error, as for the stock file.
int CompileHelpSource(const CommandLine& line, std::FILE* err);

}  // namespace velkarn::helpbuild
