// Writing the help file with the stock pages.
#pragma once

#include <string>

namespace helpbuild {

// Writes the sixteen stock records, one write per record, into a temporary file beside `name`,
// closes it and only then renames it over `name` (a symbolic link is followed and kept, an
// existing file's permission bits are kept). On any failure the temporary file is removed,
// an existing file stays as it was, and the program ends with the failing step's run-time error.
void WriteHelpFile(const std::string& name);

}  // namespace helpbuild
