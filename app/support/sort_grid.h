// Sorting a grid by one column from its header: the work list and the sheet stock share it.
#pragma once

#include "grid/typed_grid.h"

namespace tv::core {
class Program;
}

namespace tv::support {

// Sorts the filled rows (row 1 down to the row before the first empty column-2 cell) by col,
// whole rows. The first sort of a column is ascending; sorting the same column again
// alternates; callers that need ascending order set Program::SortOrder = 1 first.
void SortGridByColumn(core::Program& program, grid::Grid& grid, long col);
// The same by name: a column of that grid's own.
template <class Column>
void SortGridByColumn(core::Program& program, grid::TypedGrid<Column>& grid, Column col) {
  SortGridByColumn(program, grid, ColumnNumber(col));
}

}  // namespace tv::support
