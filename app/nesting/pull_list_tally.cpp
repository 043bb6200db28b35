// Pull-list rows are found again by their material and drop texts as they stand in the grid.
#include "nesting/pull_list_tally.h"

#include "stock/stock_cells.h"
#include "text/number_text.h"

namespace tv::nesting {
void ClearPullList(core::StockGrid& pullList, int& rowCount) {
  // The counter restarts so that the next tally writes row 1 again. The grid keeps its rows, so
  // MaxRows can stay above rowCount.
  rowCount = 0;
  grid::ClearAllText(pullList);
}

void TallyPullList(core::StockGrid& pullList, const core::StockGrid& stock, int& rowCount, long stockRow) {
  const std::string material = stock.CellText(stockRow, stock::kColMaterial);
  const std::string drop = stock.CellText(stockRow, stock::kColDrop);
  for (long r = 1; r <= pullList.MaxRows(); ++r) {
    if (pullList.CellText(r, stock::kColDrop) == drop &&
        pullList.CellText(r, stock::kColMaterial) == material) {
      pullList.SetCellText(r, stock::kColQty,
                           text::CStr(text::Val(pullList.CellText(r, stock::kColQty)) + 1));
      return;
    }
  }
  ++rowCount;
  // Rows and columns are grown before writing, so every stock column fits.
  if (pullList.MaxRows() < rowCount) pullList.SetMaxRows(rowCount);
  if (pullList.MaxCols() < stock.MaxCols()) pullList.SetMaxCols(stock.MaxCols());
  for (long c = 1; c <= stock.MaxCols(); ++c) {
    // The Qty column gets "1" instead of the stock row's quantity; every other cell is copied as
    // it stands.
    pullList.SetCellText(rowCount, c,
                         c == ColumnNumber(stock::kColQty) ? std::string("1") : stock.CellText(stockRow, c));
  }
}

}  // namespace tv::nesting
