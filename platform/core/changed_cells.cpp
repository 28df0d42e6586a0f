#include "platform/core/changed_cells.h"

#include "platform/core/console.h"

namespace platform {

static_assert(ChangedRows == ScreenRows && ChangedColumns == ScreenColumns);

void MarkAllChanged(ChangedCells& changed) {
  for (ColumnSpan& span : changed.rows) span = ColumnSpan{0, ChangedColumns - 1};
}

}  // namespace platform
