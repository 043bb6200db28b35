/*
 * Settings are found by scanning the grid's name column on every call. The getter, the text getter
 * and the setter each rescan, so a renamed or removed row simply yields the empty answer.
 */
#include "settings/setting_lookup.h"

#include "core/program.h"
#include "text/ascii_text.h"

namespace tv::settings {

long FindSettingRow(const core::Program& program, std::string_view name) {
  const std::string wanted = text::UpperAscii(name);
  const core::SettingsGrid& g = program.Settings;
  // Rows run from 1 to MaxRows and the first match wins, so a later row with a duplicate name is
  // never read or written.
  for (long row = 1; row <= g.MaxRows(); ++row) {
    if (text::UpperAscii(text::TrimBlanks(g.CellText(row, kColName))) == wanted) return row;
  }
  return 0;
}

std::string GetSettingValue(const core::Program& program, std::string_view name) {
  const long row = FindSettingRow(program, name);
  if (row == 0) return {};
  const core::SettingsGrid& g = program.Settings;
  switch (g.CellKindAt(row, kColValue)) {
    case grid::Kind::Edit:
      // Upper-casing here is what lets SetSettings compare flags against "YES" whatever the
      // operator typed.
      return text::UpperAscii(g.CellText(row, kColValue));
    case grid::Kind::CheckBox:
      // The caption shows the same; the value is what the operator's tick set.
      return g.CheckValueAt(row, kColValue) != 0 ? "YES" : "NO";
    case grid::Kind::Choice:
      return std::to_string(g.ChoiceIndexAt(row, kColValue));
  }
  // Any other cell kind answers "".
  return {};
}

std::string GetSettingText(const core::Program& program, std::string_view name) {
  const long row = FindSettingRow(program, name);
  if (row == 0 || program.Settings.CellKindAt(row, kColValue) != grid::Kind::Edit) return {};
  return program.Settings.CellText(row, kColValue);
}

void SetSettingValue(core::Program& program, std::string_view name, std::string_view value) {
  const long row = FindSettingRow(program, name);
  // Check-box and choice rows are left untouched without any notice.
  if (row == 0 || program.Settings.CellKindAt(row, kColValue) != grid::Kind::Edit) return;
  program.Settings.SetCellText(row, kColValue, value);
}

}  // namespace tv::settings
