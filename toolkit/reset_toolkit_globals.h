/// \file
/// Gives every global of the toolkit its value at program start, so that one process can run
/// any number of start-ups (the tests do). The platform has a reset of its own.
///
/// The toolkit keeps all its state in one record, ToolkitState, whose members are the modules'
/// own records with default member initialisers (for example HelpViewerState); the names the
/// programs use (HelpNumber, PickItem, ...) are references into its one instance. The reset closes
/// the help file and assigns that instance a fresh ToolkitState, so a field added to a module's
/// record, or a module's record added to ToolkitState, is reset with the rest.
/// \ingroup screen
#pragma once

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Closes the help file and gives the toolkit's one ToolkitState its value at program start.
void ResetToolkitGlobals();

/// @}

}  // namespace velkarn::toolkit
