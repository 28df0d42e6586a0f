/// \file
/// Which cells of the 80 x 25 screen may have changed since they were last shown: one span of
/// columns per row, so that showing a change costs in proportion to the rows it touched.
/// \ingroup core
#pragma once

#include <algorithm>
#include <array>

namespace velkarn::platform {
/// \addtogroup core
/// @{

inline constexpr int ChangedRows = 25;     ///< rows of the screen the marks cover
inline constexpr int ChangedColumns = 80;  ///< columns of each row

/// Columns first..last of one row, 0-based and inclusive; empty when first > last, as it starts.
struct ColumnSpan {
  int first = ChangedColumns;  ///< the first changed column
  int last = -1;               ///< the last changed column
};

/// Which cells changed: one span of columns a row, 0-based rows; all empty at first.
struct ChangedCells {
  std::array<ColumnSpan, ChangedRows> rows{};  ///< row y (0-based) changed in rows[y]
};

/// Whether the span holds no column.
inline bool IsEmpty(const ColumnSpan& span) { return span.first > span.last; }

/// Widens the row's span to take in columns first..last (0-based; clipped to the screen). Inline:
/// the console marks every character it writes.
inline void MarkChanged(ChangedCells& changed, int row, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, ChangedColumns - 1);
  if (row < 0 || row >= ChangedRows || first > last) return;
  ColumnSpan& span = changed.rows[static_cast<std::size_t>(row)];
  span.first = std::min(span.first, first);
  span.last = std::max(span.last, last);
}

/// Marks every cell of the screen as changed.
void MarkAllChanged(ChangedCells& changed);

/// @}

}  // namespace velkarn::platform
