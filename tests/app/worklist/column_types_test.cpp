// Each grid's columns are a type of their own: a column named for one grid compiles neither
// against another grid nor against another grid's accessors, while every grid still takes its
// own names and plain numbers (a loop over all columns). Checked as this file compiles: a mix
// that became possible again stops the build here. Each kind of call is also asserted to work
// with the right column, so that no check holds merely because its expression is malformed.
#include <type_traits>

#include "core/program.h"
#include "settings/setting_lookup.h"
#include "stock/stock_cells.h"
#include "support/sort_grid.h"
#include "worklist/work_list.h"

namespace tv::worklist {
namespace {

using core::SettingsColumn;
using core::SettingsGrid;
using core::StockColumn;
using core::StockGrid;

template <class G, class C>
concept ReadsCellOf = requires(const G& g, C c) {
  g.CellText(1L, c);
};
template <class G, class C>
concept WritesCellOf = requires(G& g, C c) {
  g.SetCellText(1L, c, "");
};
template <class G, class C>
concept SizesColumnOf = requires(G& g, C c) {
  g.SetColumnWidth(c, 1.0);
};
template <class G, class C>
concept SortsBy = requires(core::Program& p, G& g, C c) {
  support::SortGridByColumn(p, g, c);
};
template <class C>
concept ReadsWorkListCell = requires(core::Program& p, C c) {
  GetWorkListCell(p, 1L, c);
};
template <class C>
concept WritesWorkListCell = requires(core::Program& p, C c) {
  SetWorkListCell(p, 1L, c, "");
};
template <class C>
concept ReadsStockCell = requires(const core::Program& p, C c) {
  stock::GetStockCell(p, 1L, c);
};
template <class C>
concept WritesStockCell = requires(core::Program& p, C c) {
  stock::SetStockCell(p, 1L, c, "");
};

// Every grid and its accessors take its own names...
static_assert(ReadsCellOf<WorkListGrid, WorkListColumn> && WritesCellOf<WorkListGrid, WorkListColumn> &&
              SizesColumnOf<WorkListGrid, WorkListColumn> && SortsBy<WorkListGrid, WorkListColumn>);
static_assert(ReadsCellOf<StockGrid, StockColumn> && WritesCellOf<StockGrid, StockColumn> &&
              SizesColumnOf<StockGrid, StockColumn> && SortsBy<StockGrid, StockColumn>);
static_assert(ReadsCellOf<SettingsGrid, SettingsColumn> && WritesCellOf<SettingsGrid, SettingsColumn>);
static_assert(ReadsWorkListCell<WorkListColumn> && WritesWorkListCell<WorkListColumn>);
static_assert(ReadsStockCell<StockColumn> && WritesStockCell<StockColumn>);

// ...and plain numbers...
static_assert(ReadsCellOf<WorkListGrid, long> && WritesCellOf<StockGrid, long> && SortsBy<StockGrid, long>);
static_assert(ReadsWorkListCell<long> && WritesWorkListCell<long> && WritesStockCell<long>);

// ...but no other grid's names: "Material" is column 8 of the work list and column 2 of the
// sheet stock and the pull list.
static_assert(!ReadsCellOf<WorkListGrid, StockColumn> && !WritesCellOf<WorkListGrid, StockColumn>);
static_assert(!ReadsCellOf<StockGrid, WorkListColumn> && !WritesCellOf<StockGrid, WorkListColumn>);
static_assert(!SizesColumnOf<StockGrid, WorkListColumn> && !SizesColumnOf<WorkListGrid, StockColumn>);
static_assert(!SortsBy<WorkListGrid, StockColumn> && !SortsBy<StockGrid, WorkListColumn>);
static_assert(!ReadsCellOf<SettingsGrid, WorkListColumn> && !ReadsCellOf<SettingsGrid, StockColumn>);
static_assert(!ReadsCellOf<WorkListGrid, SettingsColumn> && !ReadsCellOf<StockGrid, SettingsColumn>);
static_assert(!ReadsWorkListCell<StockColumn> && !WritesWorkListCell<StockColumn>);
static_assert(!ReadsWorkListCell<SettingsColumn> && !WritesWorkListCell<SettingsColumn>);
static_assert(!ReadsStockCell<WorkListColumn> && !WritesStockCell<WorkListColumn>);

// Nor does a name pass for a number by itself, where only numbers are taken.
static_assert(!ReadsCellOf<grid::Grid, WorkListColumn> && !ReadsCellOf<grid::Grid, StockColumn>);
static_assert(!std::is_convertible_v<WorkListColumn, long> && !std::is_convertible_v<StockColumn, long> &&
              !std::is_convertible_v<SettingsColumn, long>);

}  // namespace
}  // namespace tv::worklist
