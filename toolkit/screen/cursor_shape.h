/// \file
/// Showing and hiding the hardware cursor.
/// \ingroup screen
#pragma once

namespace velkarn::toolkit {
/// \addtogroup screen
/// @{

/// Start line 20h, end line 0: the cursor disappears.
void HideCursor();
/// The visible shape of the colour scheme: CursorStartLine to CursorEndLine.
void ShowCursor();

/// @}

}  // namespace velkarn::toolkit
