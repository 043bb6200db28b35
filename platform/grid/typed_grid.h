// A grid whose named columns are of one type of their own, so that a column named for one grid
// does not compile against another: two of the program's grids call different columns by the
// same names, and one passed to the wrong grid reads or writes a plain wrong cell.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "grid/grid.h"

namespace tv::grid {

// The names of one grid's columns: a type that turns into no number by itself, with
// ColumnNumber(column) beside it giving the grid's column number (from 1). That function is
// the one place where a name becomes a number.
template <class Column>
concept ColumnName = !std::is_convertible_v<Column, long> && requires(Column column) {
  { ColumnNumber(column) } -> std::same_as<long>;
};

// The members that address a cell or a column take a Name as well as a plain number
// (the number for loops over all columns and for the operator's events); a column of another
// type matches neither. A member missing here refuses a Name, so a new use adds it here.
template <ColumnName Name>
class TypedGrid : public Grid {
 public:
  using Grid::Grid;

  using Grid::CellText;
  std::string CellText(long row, Name col) const { return Grid::CellText(row, ColumnNumber(col)); }
  using Grid::SetCellText;
  void SetCellText(long row, Name col, std::string_view text) {
    Grid::SetCellText(row, ColumnNumber(col), text);
  }
  using Grid::CellKindAt;
  Kind CellKindAt(long row, Name col) const { return Grid::CellKindAt(row, ColumnNumber(col)); }
  using Grid::SetCellKindAt;
  void SetCellKindAt(long row, Name col, Kind kind) { Grid::SetCellKindAt(row, ColumnNumber(col), kind); }
  using Grid::CheckValueAt;
  int CheckValueAt(long row, Name col) const { return Grid::CheckValueAt(row, ColumnNumber(col)); }
  using Grid::SetCheckValueAt;
  void SetCheckValueAt(long row, Name col, int value) {
    Grid::SetCheckValueAt(row, ColumnNumber(col), value);
  }
  using Grid::SetCheckCaptionAt;
  void SetCheckCaptionAt(long row, Name col, std::string_view caption) {
    Grid::SetCheckCaptionAt(row, ColumnNumber(col), caption);
  }
  using Grid::ChoiceItemsAt;
  std::vector<std::string> ChoiceItemsAt(long row, Name col) const {
    return Grid::ChoiceItemsAt(row, ColumnNumber(col));
  }
  using Grid::SetChoiceListAt;
  void SetChoiceListAt(long row, Name col, std::string_view tabSeparated) {
    Grid::SetChoiceListAt(row, ColumnNumber(col), tabSeparated);
  }
  using Grid::ChoiceIndexAt;
  int ChoiceIndexAt(long row, Name col) const { return Grid::ChoiceIndexAt(row, ColumnNumber(col)); }
  using Grid::SetChoiceIndexAt;
  void SetChoiceIndexAt(long row, Name col, int index) {
    Grid::SetChoiceIndexAt(row, ColumnNumber(col), index);
  }
  using Grid::BackColorAt;
  Rgb BackColorAt(long row, Name col) const { return Grid::BackColorAt(row, ColumnNumber(col)); }
  using Grid::SetBackColorAt;
  void SetBackColorAt(long row, Name col, Rgb color) { Grid::SetBackColorAt(row, ColumnNumber(col), color); }

  using Grid::IsColumnHidden;
  bool IsColumnHidden(Name col) const { return Grid::IsColumnHidden(ColumnNumber(col)); }
  using Grid::SetColumnHiddenAt;
  void SetColumnHiddenAt(Name col, bool hidden) { Grid::SetColumnHiddenAt(ColumnNumber(col), hidden); }
  using Grid::ColumnWidth;
  double ColumnWidth(Name col) const { return Grid::ColumnWidth(ColumnNumber(col)); }
  using Grid::SetColumnWidth;
  void SetColumnWidth(Name col, double width) { Grid::SetColumnWidth(ColumnNumber(col), width); }

  using Grid::SetCol;
  void SetCol(Name col) { Grid::SetCol(ColumnNumber(col)); }
  using Grid::SetActiveCell;
  void SetActiveCell(long row, Name col) { Grid::SetActiveCell(row, ColumnNumber(col)); }

  using Grid::UserEditText;
  void UserEditText(long row, Name col, std::string_view text) {
    Grid::UserEditText(row, ColumnNumber(col), text);
  }
  using Grid::UserClickButton;
  void UserClickButton(long row, Name col) { Grid::UserClickButton(row, ColumnNumber(col)); }
  using Grid::RaiseDblClick;
  bool RaiseDblClick(Name col, long row) { return Grid::RaiseDblClick(ColumnNumber(col), row); }

  // The copy a load fills is of this type too, so the fill names the columns the same way.
  bool LoadWhole(const std::function<bool(TypedGrid& copy)>& fill) { return LoadWholeAs<TypedGrid>(fill); }
};

}  // namespace tv::grid
