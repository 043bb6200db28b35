// Copy and paste through clipboard text, and the Paste command's fill-down.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "grid/grid.h"
#include "grid/paste_fill.h"

namespace tv::grid {
namespace {

// Cells are separated by a tab and each row ends with "\n"; a cell holding a tab, a newline or a
// quote is wrapped in quotes with inner quotes doubled, and plain cells stay bare.
TEST(GridClipboard, CopyOfTheSelectionQuotesWhatWouldBreakTheLayout) {
  Grid g(3, 3);
  g.SetCellText(1, 1, "plain");
  g.SetCellText(1, 2, "tab\there");
  g.SetCellText(2, 1, "say \"hi\"");
  g.SetCellText(2, 2, "two\nlines");
  g.AddSelection({1, 1, 2, 2});
  EXPECT_EQ(g.CopyText(), "plain\t\"tab\there\"\n\"say \"\"hi\"\"\"\t\"two\nlines\"\n");
}

// With no selection, only the active cell is copied, still ending its line with "\n".
TEST(GridClipboard, CopyWithoutSelectionTakesTheActiveCell) {
  Grid g(3, 3);
  g.SetCellText(2, 3, "MDF-18");
  g.SetActiveCell(2, 3);
  EXPECT_EQ(g.CopyText(), "MDF-18\n");
}

// Texts with an empty cell, quotes, a tab, CRLF and non-ASCII letters survive the round trip,
// landing one row and one column lower because the active cell (2,2) is where the paste starts.
TEST(GridClipboard, CopyThenPasteGivesTheSameCells) {
  Grid from(2, 3);
  const std::vector<std::pair<long, long>> cells = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
  const std::vector<std::string> texts = {"a", "", "\"quoted\"", "x\ty", "line\r\nbreak", "Ærø 19"};
  for (size_t i = 0; i < cells.size(); ++i) from.SetCellText(cells[i].first, cells[i].second, texts[i]);
  from.AddSelection({1, 1, 2, 3});
  Grid to(4, 4);
  to.SetActiveCell(2, 2);
  to.Paste(from.CopyText());
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(to.CellText(cells[i].first + 1, cells[i].second + 1), texts[i]);
  }
}

// From (2,2) in a 3x2 grid only column 2 and rows 2-3 exist, so "a" and "c" land and the rest is
// dropped; CellChange fires once per written cell, in row order, and row 1 stays empty.
TEST(GridClipboard, PasteIsClippedAtTheEdgesAndReportsEachCell) {
  Grid g(3, 2);
  std::vector<std::pair<long, long>> changed;
  g.Events().CellChange = [&](long col, long row) { changed.push_back({row, col}); };
  g.SetActiveCell(2, 2);
  g.Paste("a\tb\r\nc\td\r\ne\tf\r\n");
  EXPECT_EQ(g.CellText(2, 2), "a");
  EXPECT_EQ(g.CellText(3, 2), "c");
  EXPECT_EQ(g.CellText(1, 2), "");
  EXPECT_EQ(changed, (std::vector<std::pair<long, long>>{{2, 2}, {3, 2}}));
}

// With a selection the paste starts at its top-left (2,2) rather than the active cell (4,3); after
// ClearSelection the active cell is used.
TEST(GridClipboard, PasteLandsAtTheSelectionsTopLeftWhereverTheActiveCellIs) {
  Grid g(6, 3);
  g.AddSelection({2, 2, 4, 3});
  g.SetActiveCell(4, 3);  // a block ended at its bottom-right corner
  g.Paste("a\tb");
  EXPECT_EQ(g.CellText(2, 2), "a");
  EXPECT_EQ(g.CellText(2, 3), "b");
  EXPECT_EQ(g.CellText(4, 3), "");
  g.ClearSelection();
  g.Paste("c");
  EXPECT_EQ(g.CellText(4, 3), "c");
}

// A pasted row's check-box event is raised only after the rest of that row is written, so the
// handler already sees column 3 holding 2440 or 2800.
TEST(GridClipboard, APastedRowIsWholeBeforeItsCheckBoxIsClicked) {
  Grid g(3, 3);
  g.SetCellKindAt(1, 1, Kind::CheckBox);
  g.SetCellKindAt(2, 1, Kind::CheckBox);
  std::vector<std::string> seen;
  g.Events().ButtonClicked = [&](long, long row, int state) {
    seen.push_back(std::to_string(row) + ":" + std::to_string(state) + ":" + g.CellText(row, 3));
  };
  g.SetActiveCell(1, 1);
  g.Paste("1\tOAK\t2440\n1\tMDF\t2800\n");
  EXPECT_EQ(seen, (std::vector<std::string>{"1:1:2440", "2:1:2800"}));
}

// From (2,2) in a 3x3 grid two rows and two columns fit; PasteClipped reports what lies beyond,
// with the columns counted from the widest row that lands ("a\tb\tc" gives 1), not from the row
// that is itself cut off.
TEST(GridClipboard, WhatFoundNoCellIsCountedOut) {
  const struct {
    const char* text;
    long rowsLeftOut;
    long colsLeftOut;
  } cases[] = {
      {"a\nb\nc\nd\n", 2, 0},
      {"a\tb\tc\td", 0, 2},
      {"a\tb\tc\nd\ne\tf\tg\th\n", 1, 1},  // the widest pasted row counts
      {"a\tb\nc\n", 0, 0},
  };
  for (const auto& c : cases) {
    Grid g(3, 3);
    g.SetActiveCell(2, 2);
    long rows = -1;
    long cols = -1;
    g.Events().PasteClipped = [&](long r, long col) { rows = r, cols = col; };
    g.Paste(c.text);
    // PasteClipped is not raised when everything fits, so rows and cols keep their -1.
    EXPECT_EQ(rows, c.rowsLeftOut == 0 && c.colsLeftOut == 0 ? -1 : c.rowsLeftOut) << c.text;
    EXPECT_EQ(cols, c.rowsLeftOut == 0 && c.colsLeftOut == 0 ? -1 : c.colsLeftOut) << c.text;
  }
}

// The sheet stock writes trimmed texts; the work list writes them as they are.
TEST(PasteFillDown, NoSelectionFillsFromTheActiveRowToTheLastRow) {
  // With no selection the single text fills column 2 from the active row 5 through the last row
  // 40, leaving row 4; the writer callback decides how each text is stored.
  Grid g(40, 8);
  g.SetActiveCell(5, 2);
  PasteFillDown(g, "  MEL-WHITE-19 \n", [&](long row, long col, const std::string& text) {
    std::string trimmed = text;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    g.SetCellText(row, col, trimmed);
  });
  EXPECT_EQ(g.CellText(4, 2), "");
  for (long r = 5; r <= 40; ++r) ASSERT_EQ(g.CellText(r, 2), "MEL-WHITE-19") << "row " << r;
}

// The first text is written into every selected row 3 to 6, whichever end the active cell sits at;
// row 7 lies outside the block and is kept.
TEST(PasteFillDown, SelectedRowsGetTheTextOfTheFirst) {
  Grid g(10, 26);
  g.SetMultiSelect(true);
  g.AddSelection({3, 2, 6, 2});
  g.SetActiveCell(6, 2);  // the selection was made top-down
  g.SetCellText(7, 2, "untouched");
  PasteFillDown(g, " 4", [&](long row, long col, const std::string& text) { g.SetCellText(row, col, text); });
  for (long r = 3; r <= 6; ++r) EXPECT_EQ(g.CellText(r, 2), " 4") << "row " << r;
  EXPECT_EQ(g.CellText(2, 2), "");
  EXPECT_EQ(g.CellText(7, 2), "untouched");
}

}  // namespace
}  // namespace tv::grid
