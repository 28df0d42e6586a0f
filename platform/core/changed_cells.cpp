/*
 * Sets each row's span to columns 0 to 79, whatever it held.
 */
#include "platform/core/changed_cells.h"

namespace velkarn::platform {

void MarkAllChanged(ChangedCells& changed) {
  for (ColumnSpan& span : changed.rows) span = ColumnSpan{0, ChangedColumns - 1};
}

}  // namespace velkarn::platform
