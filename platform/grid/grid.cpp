/*
 * Implements the grid model: sized storage, per-cell access, writes to the addressed cell or
 * column, column settings, user events and the operator's selections. Contents holds rows indexed
 * from 0 (the header) and cells from 1, with slot 0 of each row and of columns unused; every
 * access goes through At, which bounds-checks. A write stores through At and then calls
 * NotifyCells, which bumps the revision and tells observers; SetCellText also raises ButtonClicked
 * on check boxes. The addressed-cell setters go through ForAddressed, which resolves -1 as "all"
 * and, for a whole column, also writes the column format that later rows copy.
 */
#include "grid/grid.h"

#include <algorithm>

#include "grid/grid_text.h"

namespace tv::grid {

namespace {

// Keeps empty items: "a\t\tb" gives "a", "", "b" and "a\t" gives "a", "". Empty text gives no
// items at all, not one empty item.
std::vector<std::string> SplitTabs(std::string_view text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  size_t start = 0;
  while (true) {
    size_t tab = text.find('\t', start);
    items.emplace_back(
        text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return items;
}

// Exact, case-sensitive match; with duplicate items the first one's index is always returned.
int FindItem(const std::vector<std::string>& items, std::string_view text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// An absent list and an empty list count as equal; otherwise lists compare by content, not by
// which shared pointer holds them.
bool Grid::Format::operator==(const Format& o) const {
  if (kind != o.kind || back != o.back || caption != o.caption) return false;
  const bool hasA = choices && !choices->empty();
  const bool hasB = o.choices && !o.choices->empty();
  if (hasA != hasB) return false;
  return !hasA || *choices == *o.choices;
}

// Columns are clamped first, then rows to kRowLimit and to kCellLimit divided by the column count
// (at least 1, so zero columns cannot divide by zero). Grid(5000, 500) gives 500 columns and
// min(100000, 1000000/500) = 2000 rows.
Grid::Grid(long maxRows, long maxCols) {
  const long cols = std::clamp(maxCols, 0L, kColLimit);
  ResizeContents(c_, std::clamp(maxRows, 0L, std::min(kRowLimit, kCellLimit / std::max(cols, 1L))), cols);
}

// ---- storage ----

Grid::Cell Grid::NewCellOf(const Contents& contents, long row, long col) {
  Cell cell;
  // The header row keeps plain edit cells; data rows take their column's format.
  if (row >= 1 && col >= 1 && col < static_cast<long>(contents.columns.size())) {
    // Copying the Format copies the choices pointer, so every new cell shares its column's list.
    cell.format = contents.columns[static_cast<size_t>(col)].format;
  }
  return cell;
}

Grid::Cell Grid::NewCell(long row, long col) const {
  return NewCellOf(c_, row, col);
}

// Columns are resized before any cell is made, because NewCellOf reads the column format. Existing
// rows are trimmed or extended; rows past the old count start from -1 and get cells 0..cols. Going
// from 2x3 to 4x2 trims rows 0..2 to 3 slots and builds 3 slots each for rows 3 and 4.
void Grid::ResizeContents(Contents& contents, long rows, long cols) {
  contents.columns.resize(static_cast<size_t>(cols) + 1);
  contents.maxCols = cols;
  // -1 when rows is still empty, so on a fresh grid every row counts as new.
  const long oldRows = static_cast<long>(contents.rows.size()) - 1;
  contents.rows.resize(static_cast<size_t>(rows) + 1);
  contents.maxRows = rows;
  for (long r = 0; r <= rows; ++r) {
    auto& cells = contents.rows[static_cast<size_t>(r)];
    const long oldCols = r <= oldRows ? static_cast<long>(cells.size()) - 1 : -1;
    if (oldCols == cols) continue;
    if (oldCols > cols) {
      cells.resize(static_cast<size_t>(cols) + 1);
      continue;
    }
    cells.reserve(static_cast<size_t>(cols) + 1);
    for (long col = oldCols + 1; col <= cols; ++col) cells.push_back(NewCellOf(contents, r, col));
  }
}

void Grid::SetMaxRows(long rows) {
  // The cap uses the current column count. Observers hear of a layout change only when the size
  // really changes.
  rows = std::clamp(rows, 0L, std::min(kRowLimit, kCellLimit / std::max(c_.maxCols, 1L)));
  if (rows == c_.maxRows) return;
  ResizeContents(c_, rows, c_.maxCols);
  NotifyLayout();
}

void Grid::SetMaxCols(long cols) {
  // Here the cap uses the current row count.
  cols = std::clamp(cols, 0L, std::min(kColLimit, kCellLimit / std::max(c_.maxRows, 1L)));
  if (cols == c_.maxCols) return;
  ResizeContents(c_, c_.maxRows, cols);
  NotifyLayout();
}

Grid::Cell* Grid::At(long row, long col) {
  // Slot 0 exists in every row but is never returned; row 0, the header, is.
  if (row < 0 || row > c_.maxRows || col < 1 || col > c_.maxCols) return nullptr;
  return &c_.rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const Grid::Cell* Grid::At(long row, long col) const {
  if (row < 0 || row > c_.maxRows || col < 1 || col > c_.maxCols) return nullptr;
  return &c_.rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// ---- direct cell access ----

std::string Grid::CellText(long row, long col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->text : std::string();
}

void Grid::SetCellText(long row, long col, std::string_view text) {
  if (!At(row, col)) return;
  // WriteCell runs first, so the ButtonClicked handler sees the new text already stored and
  // observers already told.
  WriteCell(row, col, text);
  CheckWritten(row, col);
}

void Grid::WriteCell(long row, long col, std::string_view text) {
  Cell* cell = At(row, col);
  if (!cell) return;
  cell->text = std::string(text);
  if (cell->format.choices) {
    const auto& items = *cell->format.choices;
    // The current index is kept while its item still equals the text, so a chosen second duplicate
    // is not reset to the first.
    const bool keep = cell->choiceIndex >= 0 && cell->choiceIndex < static_cast<int>(items.size()) &&
                      items[static_cast<size_t>(cell->choiceIndex)] == text;
    if (!keep) cell->choiceIndex = FindItem(items, text);
  }
  NotifyCells(row, col, row, col);
}

Kind Grid::CellKindAt(long row, long col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->format.kind : Kind::Edit;
}

void Grid::SetCellKindAt(long row, long col, Kind kind) {
  Cell* cell = At(row, col);
  if (!cell) return;
  cell->format.kind = kind;
  NotifyCells(row, col, row, col);
}

int Grid::CheckValueAt(long row, long col) const {
  const Cell* cell = At(row, col);
  return cell && detail::LeadingNumber(cell->text) != 0 ? 1 : 0;
}

void Grid::SetCheckValueAt(long row, long col, int value) {
  // Going through SetCellText makes a check box raise ButtonClicked for code writes too.
  SetCellText(row, col, value != 0 ? "1" : "0");
}

std::string Grid::CheckCaptionAt(long row, long col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->format.caption : std::string();
}

void Grid::SetCheckCaptionAt(long row, long col, std::string_view caption) {
  Cell* cell = At(row, col);
  if (!cell) return;
  cell->format.caption = std::string(caption);
  NotifyCells(row, col, row, col);
}

std::vector<std::string> Grid::ChoiceItemsAt(long row, long col) const {
  const Cell* cell = At(row, col);
  if (!cell || !cell->format.choices) return {};
  return *cell->format.choices;
}

// Joining undoes SplitTabs, except that an empty list and a list of one empty item both join to
// "".
std::string Grid::ChoiceListAt(long row, long col) const {
  std::string joined;
  const auto items = ChoiceItemsAt(row, col);
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += '\t';
    joined += items[i];
  }
  return joined;
}

void Grid::SetChoiceListAt(long row, long col, std::string_view tabSeparated) {
  Cell* cell = At(row, col);
  if (!cell) return;
  // Each call gives the cell a list of its own, whereas SetChoiceList shares one list; the index
  // is found again against the current text.
  cell->format.choices = std::make_shared<const std::vector<std::string>>(SplitTabs(tabSeparated));
  cell->choiceIndex = FindItem(*cell->format.choices, cell->text);
  NotifyCells(row, col, row, col);
}

int Grid::ChoiceIndexAt(long row, long col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->choiceIndex : -1;
}

void Grid::SetChoiceIndexAt(long row, long col, int index) {
  Cell* cell = At(row, col);
  if (!cell) return;
  const auto* items = cell->format.choices.get();
  // No list or an index out of range clears the text. This bypasses CheckWritten, so no
  // ButtonClicked is raised.
  if (items && index >= 0 && index < static_cast<int>(items->size())) {
    cell->text = (*items)[static_cast<size_t>(index)];
    cell->choiceIndex = index;
  } else {
    cell->text.clear();
    cell->choiceIndex = -1;
  }
  NotifyCells(row, col, row, col);
}

Rgb Grid::BackColorAt(long row, long col) const {
  const Cell* cell = At(row, col);
  return cell ? cell->format.back : kWhite;
}

void Grid::SetBackColorAt(long row, long col, Rgb color) {
  Cell* cell = At(row, col);
  if (!cell) return;
  cell->format.back = color;
  NotifyCells(row, col, row, col);
}

void Grid::SetHeaders(const std::vector<std::string>& headers) {
  // Headers past MaxCols are dropped by SetCellText's bounds check; row 0 never raises
  // ButtonClicked.
  for (size_t i = 0; i < headers.size(); ++i) SetCellText(0, static_cast<long>(i) + 1, headers[i]);
}

// ---- columns ----

bool Grid::IsColumnHidden(long col) const {
  return col >= 1 && col <= c_.maxCols && c_.columns[static_cast<size_t>(col)].hidden;
}

void Grid::SetColumnHiddenAt(long col, bool hidden) {
  if (col < 1 || col > c_.maxCols) return;
  c_.columns[static_cast<size_t>(col)].hidden = hidden;
  // Column changes go straight to Notify, so Revision does not count them.
  Notify({Change::What::Columns, 0, col, 0, col});
}

double Grid::ColumnWidth(long col) const {
  return col >= 1 && col <= c_.maxCols ? c_.columns[static_cast<size_t>(col)].width : 0;
}

void Grid::SetColumnWidth(long col, double width) {
  if (col < 1 || col > c_.maxCols) return;
  c_.columns[static_cast<size_t>(col)].width = width;
  Notify({Change::What::Columns, 0, col, 0, col});
}

// ---- the addressed cell ----

bool Grid::Resolve(long row, long col, long row2, long col2, Block& out) const {
  // A row or column of -1 also forces the far end to the maximum, whatever row2 or col2 say. Then
  // the near ends are held at 0 and 1 and the far ends at the maximum. With MaxRows 10: row -1
  // gives 1..10, row 3 with row2 -1 gives 3..10, and row 12 gives false.
  out.row = row == -1 ? 1 : row;
  out.row2 = (row == -1 || row2 == -1) ? c_.maxRows : row2;
  out.col = col == -1 ? 1 : col;
  out.col2 = (col == -1 || col2 == -1) ? c_.maxCols : col2;
  out.row = std::max(out.row, 0L);
  out.col = std::max(out.col, 1L);
  out.row2 = std::min(out.row2, c_.maxRows);
  out.col2 = std::min(out.col2, c_.maxCols);
  return out.row <= out.row2 && out.col <= out.col2;
}

template <typename F>
void Grid::ForAddressed(F&& apply, bool formatToo) {
  Block b;
  // Only row_ and col_ are passed, so the address is one cell, a whole row, a whole column or the
  // whole grid; Row2 and Col2 play no part here.
  if (Resolve(row_, col_, row_, col_, b)) {
    for (long r = b.row; r <= b.row2; ++r) {
      for (long col = b.col; col <= b.col2; ++col) apply(r, col);
    }
  }
  // A whole column also sets the format that rows added later take.
  if (formatToo && row_ == -1) {
    const long first = col_ == -1 ? 1 : col_;
    const long last = col_ == -1 ? c_.maxCols : col_;
    for (long col = std::max(first, 1L); col <= std::min(last, c_.maxCols); ++col) apply(-1, col);
  }
}

void Grid::SetText(std::string_view text) {
  // Text is no format, so the column format is not touched.
  ForAddressed([&](long r, long c) { SetCellText(r, c, text); }, false);
}

void Grid::SetCellKind(Kind kind) {
  ForAddressed(
      [&](long r, long c) {
        // The column's kind only changes what NewCellOf copies into rows added later; the existing
        // cells notify for themselves.
        if (r < 0)
          c_.columns[static_cast<size_t>(c)].format.kind = kind;
        else
          SetCellKindAt(r, c, kind);
      },
      true);
}

void Grid::SetCheckValue(int value) {
  ForAddressed([&](long r, long c) { SetCheckValueAt(r, c, value); }, false);
}

void Grid::SetCheckCaption(std::string_view caption) {
  ForAddressed(
      [&](long r, long c) {
        if (r < 0)
          c_.columns[static_cast<size_t>(c)].format.caption = std::string(caption);
        else
          SetCheckCaptionAt(r, c, caption);
      },
      true);
}

void Grid::SetChoiceList(std::string_view tabSeparated) {
  // One shared list for the whole address: a column of many rows holds it once.
  auto items = std::make_shared<const std::vector<std::string>>(SplitTabs(tabSeparated));
  ForAddressed(
      [&](long r, long c) {
        if (r < 0) {
          c_.columns[static_cast<size_t>(c)].format.choices = items;
          return;
        }
        Cell* cell = At(r, c);
        if (!cell) return;
        cell->format.choices = items;
        cell->choiceIndex = FindItem(*items, cell->text);
      },
      true);
  Block b;
  // A single notification covers the whole block once every cell is done, unlike SetChoiceListAt,
  // which notifies per cell.
  if (Resolve(row_, col_, row_, col_, b)) NotifyCells(b.row, b.col, b.row2, b.col2);
}

void Grid::SetChoiceIndex(int index) {
  // Cells only: an index is no column format.
  ForAddressed([&](long r, long c) { SetChoiceIndexAt(r, c, index); }, false);
}

void Grid::SetCellBackColor(Rgb color) {
  ForAddressed(
      [&](long r, long c) {
        if (r < 0) {
          c_.columns[static_cast<size_t>(c)].format.back = color;
          return;
        }
        // Colours are set without a notification per cell; the single NotifyCells below covers the
        // block.
        if (Cell* cell = At(r, c)) cell->format.back = color;
      },
      true);
  Block b;
  if (Resolve(row_, col_, row_, col_, b)) NotifyCells(b.row, b.col, b.row2, b.col2);
}

void Grid::SetColumnHidden(bool hidden) {
  // Only col_ matters here; -1 hides or shows every column, each with its own Columns
  // notification.
  if (col_ == -1) {
    for (long c = 1; c <= c_.maxCols; ++c) SetColumnHiddenAt(c, hidden);
  } else {
    SetColumnHiddenAt(col_, hidden);
  }
}

// ---- events ----

void Grid::CheckWritten(long row, long col) {
  if (row < 1 || CellKindAt(row, col) != Kind::CheckBox) return;
  // The header row never raises the event; the handler gets the column before the row.
  if (events_.ButtonClicked) events_.ButtonClicked(col, row, CheckValueAt(row, col));
}

void Grid::AddObserver(GridObserver* observer) {
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
    observers_.push_back(observer);
  }
}

void Grid::RemoveObserver(GridObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Grid::Notify(const Change& change) const {
  // A copy, so that an observer may remove itself while being told.
  const auto observers = observers_;
  for (GridObserver* observer : observers) observer->GridChanged(*this, change);
}

void Grid::NotifyCells(long row, long col, long row2, long col2) const {
  // The revision is bumped even with no observers, since caches read it on their own.
  ++revision_;
  if (observers_.empty()) return;
  Notify({Change::What::Cells, row, col, row2, col2});
}

void Grid::NotifyLayout() const {
  ++revision_;
  Notify({Change::What::Layout, 0, 0, 0, 0});
}

void Grid::UserEditText(long row, long col, std::string_view text) {
  // The header row is never edited by the operator. CellChange comes after SetCellText, so a check
  // box raises ButtonClicked first.
  if (userLocked_ || !At(row, col) || row < 1) return;
  SetCellText(row, col, text);
  if (events_.CellChange) events_.CellChange(col, row);
}

void Grid::UserChooseItem(long row, long col, int index) {
  if (userLocked_ || !At(row, col) || row < 1) return;
  SetChoiceIndexAt(row, col, index);
  if (events_.CellChange) events_.CellChange(col, row);
}

void Grid::UserClearCell(long row, long col) {
  // The lock is checked in the callees; an empty cell raises nothing, and a check box is left
  // alone.
  switch (CellKindAt(row, col)) {
    case Kind::Edit:
      if (!CellText(row, col).empty()) UserEditText(row, col, "");
      break;
    case Kind::Choice:
      if (!CellText(row, col).empty()) UserChooseItem(row, col, -1);
      break;
    case Kind::CheckBox:
      break;
  }
}

void Grid::UserClickButton(long row, long col) {
  if (userLocked_ || row < 1 || CellKindAt(row, col) != Kind::CheckBox || !At(row, col)) return;
  // Toggles through SetCheckValueAt, so ButtonClicked is raised but CellChange is not.
  SetCheckValueAt(row, col, CheckValueAt(row, col) == 0 ? 1 : 0);
}

bool Grid::RaiseDblClick(long col, long row) {
  // A locked grid, or one with no handler, answers false without calling anything.
  return !userLocked_ && events_.DblClick && events_.DblClick(col, row);
}

void Grid::RaiseRightClick(int clickKind, long col, long row, int x, int y) {
  if (events_.RightClick) events_.RightClick(clickKind, col, row, x, y);
}

void Grid::RaiseMouseUp(int button, int shift, int x, int y) {
  if (events_.MouseUp) events_.MouseUp(button, shift, x, y);
}

bool Grid::FetchTextTip(long col, long row, std::string& tipText) {
  bool show = false;
  // Cleared first, so a handler that leaves the tip alone yields an empty tip; the tip stays
  // hidden unless the handler sets show.
  tipText.clear();
  if (events_.TextTipFetch) events_.TextTipFetch(col, row, tipText, show);
  return show;
}

void Grid::RaiseGotFocus() {
  if (events_.GotFocus) events_.GotFocus();
}

void Grid::RaiseLostFocus() {
  if (events_.LostFocus) events_.LostFocus();
}

// ---- selection ----

void Grid::AddSelection(const Block& block) {
  // Without multi-select a new block replaces the old ones. Selection changes do not bump the
  // revision.
  if (!multiSelect_) selections_.clear();
  selections_.push_back(block);
  Notify({Change::What::Selection, 0, 0, 0, 0});
}

void Grid::ClearSelection() {
  selections_.clear();
  Notify({Change::What::Selection, 0, 0, 0, 0});
}

Block Grid::Selection(long index) const {
  // Out of range gives the all-zero Block.
  if (index < 0 || index >= SelectionCount()) return {};
  return selections_[static_cast<size_t>(index)];
}

void Grid::SetSelectionIndex(long index) {
  if (index < 0 || index >= SelectionCount()) return;
  // The block is copied into the address; BlockSelect is left as it is.
  const Block& b = selections_[static_cast<size_t>(index)];
  row_ = b.row;
  col_ = b.col;
  row2_ = b.row2;
  col2_ = b.col2;
}

void Grid::SetActiveCell(long row, long col) {
  // Stored without a range check.
  activeRow_ = row;
  activeCol_ = col;
  Notify({Change::What::ActiveCell, row, col, row, col});
}

}  // namespace tv::grid
