#include "toolkit/reset_toolkit_globals.h"

#include "toolkit/help/help_locator.h"
#include "toolkit/toolkit_state.h"

namespace velkarn::toolkit {

void ResetToolkitGlobals() {
  // A help file left open by an earlier start-up is closed before its record is dropped.
  if (HelpFile.descriptor >= 0) platform::CloseRecordFile(HelpFile);
  toolkit_state = ToolkitState{};
}

}  // namespace velkarn::toolkit
