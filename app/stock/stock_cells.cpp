/*
 * Reads and writes SSList cells. Every write ends in the numbered-column setter, which trims
 * blanks. The numeric getters parse the cell text on each call, so they always reflect the grid as
 * it stands.
 */
#include "stock/stock_cells.h"

#include "core/program.h"
#include "stock/units.h"
#include "text/ascii_text.h"
#include "text/number_text.h"

namespace tv::stock {

std::string GetStockCell(const core::Program& program, long row, StockColumn col) {
  return program.SSList.CellText(row, col);
}

// Turns the column name into its number so that both setters share the same trimming.
void SetStockCell(core::Program& program, long row, StockColumn col, std::string_view text) {
  SetStockCell(program, row, ColumnNumber(col), text);
}

void SetStockCell(core::Program& program, long row, long col, std::string_view text) {
  program.SSList.SetCellText(row, col, text::TrimBlanks(text));
}

double GetStockQty(const core::Program& program, long row) {
  return text::Val(GetStockCell(program, row, kColQty));
}

// Passes the raw cell text and this dimension's threshold to ToWorkUnits; width and thickness
// follow the same pattern with their own thresholds.
double GetStockLength(const core::Program& program, long row) {
  return ToWorkUnits(program, GetStockCell(program, row, kColLength), 150);
}

double GetStockWidth(const core::Program& program, long row) {
  return ToWorkUnits(program, GetStockCell(program, row, kColWidth), 100);
}

double GetStockThickness(const core::Program& program, long row) {
  return ToWorkUnits(program, GetStockCell(program, row, kColThickness), 4);
}

}  // namespace tv::stock
