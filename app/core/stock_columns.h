// The columns of the sheet-stock grid and of the pull list by name. Program sizes both grids
// with them, so they live here; the stock procedures (app/stock) name them the same way.
#pragma once

#include "grid/typed_grid.h"

namespace tv::core {

// Columns of the sheet-stock grid and of the pull list, which has the same layout (a run copies
// stock rows into it column by column). A type of their own, like the work list's.
enum class StockColumn : long {
  kColOk = 1,
  kColMaterial = 2,
  kColDrop = 3,
  kColGrain = 4,
  kColQty = 5,
  kColLength = 6,
  kColWidth = 7,
  kColThickness = 8,
};
constexpr long kStockCols = 8;

// The grid's number of a stock column, where a plain number is wanted (a loop, a view).
constexpr long ColumnNumber(StockColumn column) {
  return static_cast<long>(column);
}

using StockGrid = grid::TypedGrid<StockColumn>;

}  // namespace tv::core
