// Writing the help file with the stock pages.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/help/help_record.h"

namespace velkarn::helpbuild {

// Writes the sixteen stock records, one write per record, into a temporary file beside `name`,
// writes it through to the disk, closes it and only then renames it over `name` (a symbolic
// link is followed, where platform::BeginReplacement allows, and kept; an existing file's
// owner and group, as far as the user may give them, and its permission bits are kept). An
// existing `name` that is not a regular file, or that the user may not write, is not replaced
// (run-time error 5); neither is one behind a link that may not be followed, or in a directory
// that may not be written (run-time error 5, the message saying why). On any failure the
// temporary file is removed, an existing file stays as it was, and the program ends with the
// failing step's run-time error; an ending signal removes the temporary file too
// (temporary_on_signal.h).
void WriteHelpFile(const std::string& name);

// The same replacement of `name` with other records.
void WriteHelpRecords(const std::string& name, std::span<const toolkit::HelpRecord> records);
// The same replacement of `name` with some text, written at once.
void WriteTextFile(const std::string& name, std::string_view text);

}  // namespace velkarn::helpbuild
