/*
 * Handles the settings grid's events once InstallSettingsEvents has bound them.
 * Program::SettingsPathEditing is raised while the folder browser is open, and check-box clicks
 * are ignored during that time. A double click on a path row lets the operator pick a folder,
 * writes it into the value cell and refreshes NestPath and the nest list from it.
 */
#include "settings/settings_events.h"

#include "core/program.h"
#include "settings/setting_lookup.h"
#include "support/folder_list.h"
#include "support/paste_report.h"
#include "support/paths.h"
#include "text/ascii_text.h"

namespace tv::settings {

void Settings_ButtonClicked(core::Program& program, long col, long row, int) {
  // Only clicks in column 2 update the caption.
  if (col != 2 || program.SettingsPathEditing) return;
  core::SettingsGrid& g = program.Settings;
  if (g.CellKindAt(row, kColValue) != grid::Kind::CheckBox) return;
  // A check value of 1 shows " Yes" and any other value shows " No".
  g.SetCheckCaptionAt(row, kColValue, g.CheckValueAt(row, kColValue) == 1 ? " Yes" : " No");
}

bool Settings_DblClick(core::Program& program, long col, long row) {
  core::SettingsGrid& g = program.Settings;
  const std::string name = text::UpperAscii(g.CellText(row, kColName));
  // Only column 1 of a row whose name contains "PATH" opens the browser, and never during a run;
  // every other double click clears the editing flag and reports false.
  if (col != 1 || row < 1 || name.find("PATH") == std::string::npos || program.RunInProgress) {
    program.SettingsPathEditing = false;
    return false;
  }
  // Any path row other than the nest row is treated as the CSV folder.
  const bool nestRow = name.find("NEST PATH") != std::string::npos;
  program.BrowseMode = 2;
  const std::string prompt =
      nestRow ? "Select Destination path for Nested DXF files." : "Select Source path for CSV files.";
  program.SettingsPathEditing = true;
  const std::optional<std::string> folder =
      program.ui().ChooseFolder("Path Browser", prompt, g.CellText(row, kColValue));
  // When the browser is cancelled, the cell and NestPath keep their values.
  if (folder) {
    g.SetCellText(row, kColValue, *folder);
    // The nest list follows the new folder as it would after a path change in the input window.
    if (support::EnsurePath(program, *folder, "") && nestRow) {
      support::SetFileListPath(program.Input.NestList, support::AddBackslash(*folder));
      program.Notify(core::Change::NestList);
    }
    // NestPath is re-read from the grid, with its case kept, after any path row changes.
    program.NestPath = support::AddBackslash(GetSettingText(program, "NEST PATH"));
  }
  program.SettingsPathEditing = false;
  return true;
}

void Settings_TextTipFetch(core::Program& program, std::string& tipText, bool& showTip) {
  ++program.SettingsTipCount;
  // The counter keeps counting, so only the first four fetches show the tip.
  showTip = program.SettingsTipCount <= 4;
  if (showTip) tipText = "Tavolin Configuration Settings *** Right Click to Expand\\Restore.";
}

// The handlers capture program by reference, so program must outlive the grid's events.
void InstallSettingsEvents(core::Program& program) {
  grid::GridEvents& events = program.Settings.Events();
  events.ButtonClicked = [&program](long col, long row, int state) {
    Settings_ButtonClicked(program, col, row, state);
  };
  events.DblClick = [&program](long col, long row) { return Settings_DblClick(program, col, row); };
  events.TextTipFetch = [&program](long, long, std::string& tip, bool& show) {
    Settings_TextTipFetch(program, tip, show);
  };
  events.PasteClipped = [&program](long rows, long cols) {
    support::TellPasteLeftOut(program, "settings", rows, cols);
  };
}

}  // namespace tv::settings
