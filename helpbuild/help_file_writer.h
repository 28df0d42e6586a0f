// Writing the help file with the stock pages.
#pragma once

#include <string>

namespace helpbuild {

// Writes the sixteen stock records, one write per record, into a temporary file beside `name`,
// writes it through to the disk, closes it and only then renames it over `name` (a symbolic
// link is followed and kept, an existing file's permission bits are kept). An existing `name`
// that is not a regular file, or that the user may not write, is not replaced (run-time
// error 5). On any failure the temporary file is removed, an existing file stays as it was,
// and the program ends with the failing step's run-time error; an ending signal removes the
// temporary file too (temporary_on_signal.h).
void WriteHelpFile(const std::string& name);

}  // namespace helpbuild
