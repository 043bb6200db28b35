// The pull list tallies the sheets of a run per stock material and drop.
#include "nesting/pull_list_tally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv::nesting {
namespace {

// Cells fill columns 1 onward in order. Columns past the vector's size are left untouched.
void SetRow(grid::Grid& g, long row, const std::vector<std::string>& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) g.SetCellText(row, static_cast<long>(c) + 1, cells[c]);
}

std::vector<std::string> RowOf(const grid::Grid& g, long row) {
  std::vector<std::string> cells;
  for (long c = 1; c <= g.MaxCols(); ++c) cells.push_back(g.CellText(row, c));
  return cells;
}

// Rows 1 and 3 of the pull list, and a rowCount of 5, hold stale content, so each test can see
// that ClearPullList resets them.
class PullListTally : public ::testing::Test {
 protected:
  PullListTally() {
    SetRow(stock, 4, {"1", "MEL WHITE 19", "0", "0", "10", "2440", "1220", "19"});
    SetRow(stock, 5, {"1", "MEL WHITE 19", "0", "1", "5", "2800", "2070", "19"});  // same material and drop
    SetRow(stock, 6, {"1", "MEL WHITE 19", "1", "0", "1", "900", "600", "19"});    // an offcut
    SetRow(stock, 7, {"1", "MDF 3/4", "0", "0", "8", "96", "48", "0.75"});
    SetRow(pullList, 1, {"x", "old", "old", "old", "9", "old", "old", "old"});
    SetRow(pullList, 3, {"", "", "", "", "2"});
  }
  core::StockGrid stock{10, 8};
  core::StockGrid pullList{4, 8};
  int rowCount = 5;
};

// Clearing empties all 4 by 8 cells and resets the count, but keeps the grid at 4 rows.
TEST_F(PullListTally, ClearEmptiesEveryCellAndRestartsTheRows) {
  ClearPullList(pullList, rowCount);
  EXPECT_EQ(rowCount, 0);
  EXPECT_EQ(pullList.MaxRows(), 4);
  for (long r = 1; r <= 4; ++r) EXPECT_EQ(RowOf(pullList, r), std::vector<std::string>(8)) << r;
}

TEST_F(PullListTally, CountsSheetsPerMaterialAndDrop) {
  ClearPullList(pullList, rowCount);
  // The tallies for stock rows 4, 5 and 4 again all go to pull-list row 1, whose column 5 reaches
  // 4 after four tallies. Row 7 opens pull-list row 2 and row 6 opens row 3, each with 1. New rows
  // are added in the order their keys first appear.
  for (long stockRow : {4, 7, 4, 5, 6, 4}) TallyPullList(pullList, stock, rowCount, stockRow);
  EXPECT_EQ(rowCount, 3);
  // Rows 4 and 5 differ only in size: one pull-list row, shown with the first row's texts.
  EXPECT_EQ(RowOf(pullList, 1),
            (std::vector<std::string>{"1", "MEL WHITE 19", "0", "0", "4", "2440", "1220", "19"}));
  EXPECT_EQ(RowOf(pullList, 2),
            (std::vector<std::string>{"1", "MDF 3/4", "0", "0", "1", "96", "48", "0.75"}));
  EXPECT_EQ(RowOf(pullList, 3),
            (std::vector<std::string>{"1", "MEL WHITE 19", "1", "0", "1", "900", "600", "19"}));
}

TEST_F(PullListTally, AnEditedPullListRowIsNotFoundAgain) {
  ClearPullList(pullList, rowCount);
  TallyPullList(pullList, stock, rowCount, 4);
  // The lowercase text no longer matches the stock material, so the next tally of row 4 opens row
  // 2 and leaves row 1 at 1.
  pullList.SetCellText(1, 2, "mel white 19");
  TallyPullList(pullList, stock, rowCount, 4);
  EXPECT_EQ(pullList.CellText(1, 5), "1");
  EXPECT_EQ(pullList.CellText(2, 2), "MEL WHITE 19");
  EXPECT_EQ(pullList.CellText(2, 5), "1");
}

TEST_F(PullListTally, GrowsInsteadOfLosingATally) {
  core::StockGrid small(1, 8);
  int count = 0;
  ClearPullList(small, count);
  // Stock rows 4, 6 and 7 give three different keys, so the one-row grid grows to three rows. The
  // second tally of row 7 then brings row 3 to 2.
  for (long stockRow : {4, 6, 7, 7}) TallyPullList(small, stock, count, stockRow);
  ASSERT_EQ(small.MaxRows(), 3);
  EXPECT_EQ(small.CellText(3, 2), "MDF 3/4");
  EXPECT_EQ(small.CellText(3, 5), "2");
}

}  // namespace
}  // namespace tv::nesting
