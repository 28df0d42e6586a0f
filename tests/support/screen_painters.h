// Screens painted before a test, so that what the code under test writes, or fails to put back,
// shows.
#pragma once

namespace velkarn::test_support {

// Fills every cell with its own character and attribute, so a cell out of place shows.
void PaintDistinctScreen();

}  // namespace velkarn::test_support
