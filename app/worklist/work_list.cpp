/*
 * Keeps the work-list grid in program.PList: its columns and headers, single-cell reads and
 * writes, row marking by back colour, clearing, and checks on the ticked rows. The grid works
 * through a current cell: each accessor sets the column and row, then reads or writes Text. So
 * every call moves the grid's current position, and callers cannot rely on that position
 * afterwards. A row or column of -1 is used here to format a whole column or row at once.
 */
#include "worklist/work_list.h"

#include <utility>

#include "core/program.h"
#include "files/files.h"
#include "text/ascii_text.h"
#include "text/number_text.h"

namespace tv::worklist {
namespace {

// Makes every cell one block, with no selection left over from the user; the caller acts on
// the block and ends it with SetBlockSelect(false).
void BlockWholeGrid(grid::Grid& g) {
  g.SetRow(1);
  g.SetRow2(-1);
  g.SetCol(1);
  g.SetCol2(-1);
  g.SetBlockSelect(true);
  g.DoAction(grid::ActionCode::ClearSelection);
}

}  // namespace

const std::vector<std::string>& WorkListHeaders() {
  // 26 headers; Length and Width each appear twice, at columns 9–10 and 21–22. Being static, the
  // list is built once and returned by reference.
  static const std::vector<std::string> headers = {
      "OK",       "Qty",       "File Name", "Job",   "Room",    "Cabinet", "Part Description",
      "Material", "Length",    "Width",     "Thick", "Path",    "EMat1",   "ECo1",
      "EMat2",    "ECo2",      "EMat3",     "ECo3",  "EMat4",   "ECo4",    "Length",
      "Width",    "Rotatable", "X Ofs",     "Y Ofs", "Sub Name"};
  return headers;
}

void SetUpWorkListGrid(core::Program& program, long minRows) {
  WorkListGrid& g = program.PList;
  // The grid only grows, never shrinks; a minRows of 0 leaves the row count as it is.
  if (g.MaxCols() < kWorkListCols) g.SetMaxCols(kWorkListCols);
  if (g.MaxRows() < minRows) g.SetMaxRows(minRows);
  g.SetHeaders(WorkListHeaders());
  // Row -1 with a column set formats that whole column: the OK column becomes check boxes in their
  // own colour, and the material column becomes a choice.
  g.SetRow(-1);
  g.SetCol(kColOk);
  g.SetCellKind(grid::Kind::CheckBox);
  g.SetCellBackColor(kOkColumnColor);
  g.SetCol(kColMaterial);
  g.SetCellKind(grid::Kind::Choice);
}

std::string GetWorkListCell(core::Program& program, long row, WorkListColumn col) {
  return GetWorkListCell(program, row, ColumnNumber(col));
}

std::string GetWorkListCell(core::Program& program, long row, long col) {
  grid::Grid& g = program.PList;
  g.SetCol(col);
  g.SetRow(row);
  return g.Text();
}

void SetWorkListCell(core::Program& program, long row, WorkListColumn col, std::string_view text) {
  SetWorkListCell(program, row, ColumnNumber(col), text);
}

void SetWorkListCell(core::Program& program, long row, long col, std::string_view text) {
  // A choice cell of this grid takes any text, so nothing has to be switched first.
  grid::Grid& g = program.PList;
  g.SetCol(col);
  g.SetRow(row);
  g.SetText(text);
}

void MarkWorkListRow(core::Program& program, long row) {
  WorkListGrid& g = program.PList;
  // The whole row is coloured, then that row's OK cell gets its column colour back, so the tick
  // column stays distinct.
  g.SetCol(-1);
  g.SetRow(row);
  g.SetCellBackColor(kMarkedRowColor);
  g.SetCol(kColOk);
  g.SetCellBackColor(kOkColumnColor);
}

void ClearWorkListMarks(core::Program& program) {
  WorkListGrid& g = program.PList;
  g.SetCol(-1);
  g.SetRow(-1);
  // The same for every cell: all white, then the whole OK column back in its own colour.
  g.SetCellBackColor(grid::kWhite);
  g.SetCol(kColOk);
  g.SetCellBackColor(kOkColumnColor);
}

void ClearWorkList(core::Program& program) {
  grid::Grid& g = program.PList;
  g.ClearSelection();
  {
    // Every cleared tick is reported, and each report would scan the whole list again;
    // "Process" is switched off once below instead.
    auto ticks = std::exchange(g.Events().ButtonClicked, nullptr);
    grid::ClearAllText(g);
    // The handler is put back once clearing is done, so later ticks are reported again.
    g.Events().ButtonClicked = std::move(ticks);
  }
  program.BatchUnitState = 0;
  // No row can be ticked after clearing, so "Process" is disabled directly rather than by
  // scanning.
  program.Input.ProcEnabled = false;
  program.Notify(core::Change::ProcEnabled);
  ClearWorkListMarks(program);
}

void UpdateProcButton(core::Program& program) {
  bool ticked = false;
  const long rows = program.PList.MaxRows();
  // The loop stops at the first row whose OK value is not zero; a blank or "0" counts as unticked.
  for (long row = 1; row <= rows && !ticked; ++row) {
    ticked = text::Val(GetWorkListCell(program, row, kColOk)) != 0;
  }
  program.Input.ProcEnabled = ticked;
  program.Notify(core::Change::ProcEnabled);
}

void DeselectWorkList(core::Program& program) {
  grid::Grid& g = program.PList;
  BlockWholeGrid(g);
  g.SetBlockSelect(false);
}

bool VerifyWorkListFiles(core::Program& program, bool quiet) {
  core::Ui& ui = program.ui();
  ui.SetPointer(core::Pointer::Busy);
  // Earlier missing-file colours are cleared first, so only the rows missing now are marked.
  ClearWorkListMarks(program);
  WorkListGrid& g = program.PList;
  long counted = 0;
  long missing = 0;
  for (long row = 1; row <= g.MaxRows(); ++row) {
    // Path and file name are joined with no separator, then trimmed.
    const std::string path = text::TrimBlanks(GetWorkListCell(program, row, kColPath) +
                                              GetWorkListCell(program, row, kColFileName));
    // Only rows with a positive OK value and a non-empty path are counted.
    if (text::Val(GetWorkListCell(program, row, kColOk)) <= 0 || path.empty()) continue;
    ++counted;
    if (!files::Exist(path)) {
      g.SetBackColorAt(row, kColFileName, kMissingFileColor);
      ++missing;
    }
  }
  // True only when at least one row was counted and none is missing. quiet hides only the "all
  // found" message. Example: 3 ticked rows with 1 missing give "1 DXF Files Not Found" and false.
  bool result = false;
  if (missing > 0) {
    ui.Tell(text::Str(static_cast<double>(missing)) + " DXF Files Not Found  ", "DXF Verification",
            core::MsgIcon::Critical);
  } else if (counted > 0) {
    if (!quiet) ui.Tell("All DXF Files Found  ", "DXF Verification", core::MsgIcon::Information);
    result = true;
  } else {
    ui.Tell("No Entries Found in Worklist  ", "DXF Verification", core::MsgIcon::Information);
  }
  ui.SetPointer(core::Pointer::Normal);
  return result;
}

}  // namespace tv::worklist
