// The columns of the settings grid by name. Program sizes the grid with them, so they live
// here; the settings procedures (app/settings) name them the same way.
#pragma once

#include "grid/typed_grid.h"

namespace tv::core {

// Columns of the settings grid: a setting's name and its value. A type of their own, like the
// work list's.
enum class SettingsColumn : long {
  kColName = 1,
  kColValue = 2,
};
constexpr long kSettingsCols = 2;

// The grid's number of a settings column, where a plain number is wanted.
constexpr long ColumnNumber(SettingsColumn column) {
  return static_cast<long>(column);
}

using SettingsGrid = grid::TypedGrid<SettingsColumn>;

}  // namespace tv::core
