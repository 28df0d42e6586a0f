// Gives every global of the toolkit its value at program start, so that one process can run
// any number of start-ups (the tests do). The platform has a reset of its own.
//
// Each module keeps all its state in one record with default member initialisers (for example
// HelpViewerState, one instance help_viewer_state), and the names the programs use (HelpNumber,
// PickItem, ...) are references to that record's members. The reset assigns every module a
// default-constructed record, so a field added to a module's record is reset with the rest; a
// module that gains state gives it a record of its own and a line here.
#pragma once

namespace toolkit {

void ResetToolkitGlobals();

}  // namespace toolkit
