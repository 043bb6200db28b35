// Cell access to the sheet-stock grid and the stock values of one of its rows.
#pragma once

#include <string>
#include <string_view>

#include "core/stock_columns.h"

namespace tv::core {
class Program;
}

namespace tv::stock {

// The sheet stock's columns (core/stock_columns.h, the pull list's too), named here as
// everywhere else.
using core::kStockCols;
using core::StockColumn;
using core::StockGrid;
using enum core::StockColumn;

std::string GetStockCell(const core::Program& program, long row, StockColumn col);
// Writes the text with the blanks at both ends removed. The column by name, or by number where
// a paste goes through them.
void SetStockCell(core::Program& program, long row, StockColumn col, std::string_view text);
void SetStockCell(core::Program& program, long row, long col, std::string_view text);

// Numeric value of "Qty".
double GetStockQty(const core::Program& program, long row);
// The sizes as typed, in the work unit (thresholds 150, 100 and 4 tell millimetres from inches).
double GetStockLength(const core::Program& program, long row);
double GetStockWidth(const core::Program& program, long row);
double GetStockThickness(const core::Program& program, long row);

}  // namespace tv::stock
