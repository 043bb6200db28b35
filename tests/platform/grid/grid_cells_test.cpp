// Cell kinds, addressing with -1, and the events a code change raises.
#include <gtest/gtest.h>

#include <vector>

#include "grid/grid.h"

namespace tv::grid {
namespace {

// One ButtonClicked call as (column, row, state), compared field by field so that a whole sequence
// of calls can be checked with one EXPECT_EQ.
struct Click {
  long col, row;
  int state;
  bool operator==(const Click&) const = default;
};

// Row -1 addresses a whole column, so column 8 becomes a choice column and column 1 a check-box
// column; growing from 3 to 5 rows must give the new rows 4 and 5 the same kind and list.
TEST(GridCells, WholeColumnFormatReachesRowsAddedLater) {
  Grid g(3, 8);
  g.SetRow(-1);
  g.SetCol(8);
  g.SetCellKind(Kind::Choice);
  g.SetChoiceList("RED OAK\tOAK");
  g.SetCol(1);
  g.SetCellKind(Kind::CheckBox);
  g.SetMaxRows(5);
  EXPECT_EQ(g.CellKindAt(5, 8), Kind::Choice);
  EXPECT_EQ(g.ChoiceListAt(5, 8), "RED OAK\tOAK");
  EXPECT_EQ(g.CellKindAt(5, 1), Kind::CheckBox);
  // The header row is not a data row and keeps plain cells.
  EXPECT_EQ(g.CellKindAt(0, 8), Kind::Edit);
  // Column 2 was never given a kind, so its new rows keep the default Edit.
  EXPECT_EQ(g.CellKindAt(5, 2), Kind::Edit);
}

// Col -1 with a row addresses the whole row, so row 2 turns red; cell (2,1) is then given grey on
// its own and keeps it over the row colour, until row -1 with col -1 paints every cell white.
TEST(GridCells, WholeRowAndWholeGridColours) {
  Grid g(4, 3);
  const Rgb red = MakeRgb(255, 0, 0), grey = MakeRgb(192, 192, 192);
  g.SetCol(-1);
  g.SetRow(2);
  g.SetCellBackColor(red);
  g.SetCol(1);
  g.SetCellBackColor(grey);
  EXPECT_EQ(g.BackColorAt(2, 1), grey);
  EXPECT_EQ(g.BackColorAt(2, 3), red);
  // Row 3 was never coloured, so it still shows the default kWhite.
  EXPECT_EQ(g.BackColorAt(3, 3), kWhite);
  g.SetRow(-1);
  g.SetCol(-1);
  g.SetCellBackColor(kWhite);
  EXPECT_EQ(g.BackColorAt(2, 1), kWhite);
  EXPECT_EQ(g.BackColorAt(2, 3), kWhite);
  // 192 in each channel packs to 0xC0C0C0, one byte per channel; RedOf and GreenOf read the
  // channels back.
  EXPECT_EQ(MakeRgb(192, 192, 192), 0xC0C0C0u);
  EXPECT_EQ(RedOf(MakeRgb(250, 10, 0)), 250);
  EXPECT_EQ(GreenOf(MakeRgb(250, 10, 0)), 10);
}

// Writes at row 3 of a 2-row grid, at column 0 or at row -5 must not land where the test reads,
// and reads past the edge give an empty string; an active cell of (9,9) makes SetText a no-op and
// Text empty.
TEST(GridCells, OutOfRangeAccessIsHarmless) {
  Grid g(2, 2);
  g.SetCellText(3, 1, "x");
  g.SetCellText(1, 0, "x");
  g.SetCellText(-5, 1, "x");
  EXPECT_EQ(g.CellText(3, 1), "");
  EXPECT_EQ(g.CellText(1, 3), "");
  g.SetRow(9);
  g.SetCol(9);
  g.SetText("x");
  EXPECT_EQ(g.Text(), "");
}

// Shrinking to 2 rows discards row 3, so growing back to 4 gives an empty row 3 while row 1
// survives; columns behave the same.
TEST(GridCells, SizeChangesDropAndAddRows) {
  Grid g(3, 2);
  g.SetCellText(3, 2, "gone");
  g.SetCellText(1, 1, "kept");
  g.SetMaxRows(2);
  g.SetMaxRows(4);
  EXPECT_EQ(g.CellText(3, 2), "");
  EXPECT_EQ(g.CellText(1, 1), "kept");
  g.SetMaxCols(1);
  g.SetMaxCols(2);
  EXPECT_EQ(g.CellText(1, 1), "kept");
  EXPECT_EQ(g.MaxRows(), 4);
  // Sizes are capped: asking for kRowLimit + 5 rows gives kRowLimit, and kColLimit columns at
  // kRowLimit rows hold exactly kCellLimit cells.
  g.SetMaxRows(Grid::kRowLimit + 5);
  EXPECT_EQ(g.MaxRows(), Grid::kRowLimit);
  Grid wide(1, Grid::kColLimit);
  wide.SetMaxRows(Grid::kRowLimit);
  EXPECT_EQ(wide.MaxRows() * wide.MaxCols(), Grid::kCellLimit);
}

// A check box's value is read from its text: "1", " 2" and "-1" give 1, while "0", "" and "x" give
// 0, so any nonzero number counts as ticked, even with a leading space.
TEST(GridCells, CheckBoxValueIsItsText) {
  Grid g(2, 1);
  g.SetRow(1);
  g.SetCol(1);
  g.SetCellKind(Kind::CheckBox);
  struct Case {
    const char* text;
    int value;
  };
  for (const Case& c :
       {Case{"1", 1}, Case{"0", 0}, Case{"", 0}, Case{" 2", 1}, Case{"x", 0}, Case{"-1", 1}}) {
    g.SetText(c.text);
    EXPECT_EQ(g.CheckValue(), c.value) << "text '" << c.text << "'";
  }
  // Writing the value writes the text back as "1" or "0".
  g.SetCheckValue(1);
  EXPECT_EQ(g.Text(), "1");
  g.SetCheckValue(0);
  EXPECT_EQ(g.Text(), "0");
}

// Column 1 holds check boxes in every row; ButtonClicked fires for code writes (SetCheckValueAt,
// or SetCellText on a box) just as for operator clicks, while column 2 stays an edit cell.
TEST(GridCells, CheckBoxWritesRaiseButtonClickedLikeAClick) {
  Grid g(3, 2);
  g.SetRow(-1);
  g.SetCol(1);
  g.SetCellKind(Kind::CheckBox);
  std::vector<Click> clicks;
  g.Events().ButtonClicked = [&](long col, long row, int state) { clicks.push_back({col, row, state}); };

  g.SetCheckValueAt(1, 1, 1);  // code
  g.SetCellText(2, 1, "0");    // code, through the text
  g.UserClickButton(2, 1);     // operator: 0 -> 1
  g.UserClickButton(1, 1);     // operator: 1 -> 0
  g.SetCellText(1, 2, "1");    // an edit cell raises nothing
  g.UserClickButton(1, 2);     // nor does a click on it
  // The text write "0" on row 2 reports state 0; the clicks then toggle row 2 from 0 to 1 and row
  // 1 from 1 to 0; the click on edit cell (1,2) leaves its "1" alone.
  EXPECT_EQ(clicks, (std::vector<Click>{{1, 1, 1}, {1, 2, 0}, {1, 2, 1}, {1, 1, 0}}));
  EXPECT_EQ(g.CellText(1, 2), "1");
}

// Each case builds a fresh grid and formats (2,2), then presses Delete through UserClearCell:
// typed and chosen values empty with one CellChange, a tick stays "1" with no event, an empty cell
// raises nothing and a locked grid refuses.
TEST(GridCells, TheDeleteKeyClearsTypedAndChosenValuesButNotTicks) {
  const struct {
    const char* what;
    Kind kind;
    const char* text;
    bool locked;
    const char* left;
    int changes;
  } cases[] = {
      {"typed", Kind::Edit, "oak", false, "", 1},     {"chosen", Kind::Choice, "B", false, "", 1},
      {"ticked", Kind::CheckBox, "1", false, "1", 0}, {"empty", Kind::Edit, "", false, "", 0},
      {"locked", Kind::Edit, "oak", true, "oak", 0},
  };
  for (const auto& c : cases) {
    Grid g(2, 2);
    g.SetChoiceListAt(2, 2, "A\tB");
    g.SetCellKindAt(2, 2, c.kind);
    g.SetCellText(2, 2, c.text);
    int changes = 0;
    int clicks = 0;
    // The handlers are attached after the setup writes because SetCellText on a check box raises
    // ButtonClicked itself, so only UserClearCell's events are counted.
    g.Events().CellChange = [&](long, long) { ++changes; };
    g.Events().ButtonClicked = [&](long, long, int) { ++clicks; };
    g.SetUserLocked(c.locked);
    g.UserClearCell(2, 2);
    EXPECT_EQ(g.CellText(2, 2), c.left) << c.what;
    EXPECT_EQ(changes, c.changes) << c.what;
    EXPECT_EQ(clicks, 0) << c.what;
    if (c.kind == Kind::Choice) {
      EXPECT_EQ(g.ChoiceIndexAt(2, 2), -1) << c.what;
    }
  }
}

// The handler reads the new value inside ButtonClicked, so SetCheckValueAt has stored it before
// raising; the caption of column 2 then follows values written by code as well as clicks.
TEST(GridCells, CaptionHandlerCanFollowValuesSetByCode) {
  // The settings grid keeps a check box's caption in step from the click event.
  Grid g(2, 2);
  g.Events().ButtonClicked = [&](long col, long row, int) {
    if (col == 2) g.SetCheckCaptionAt(row, 2, g.CheckValueAt(row, 2) == 1 ? " Yes" : " No");
  };
  g.SetCellKindAt(1, 2, Kind::CheckBox);
  g.SetCheckValueAt(1, 2, 1);
  EXPECT_EQ(g.CheckCaptionAt(1, 2), " Yes");
  g.SetCheckValueAt(1, 2, 0);
  EXPECT_EQ(g.CheckCaptionAt(1, 2), " No");
}

// Choice items are indexed from 0: index 2 writes "Upper Right" and the text "Lower Right" gives
// index 3; before any text matches, the index is -1.
TEST(GridCells, ChoiceCellIndexFollowsTextAndTextFollowsIndex) {
  Grid g(1, 1);
  g.SetCellKindAt(1, 1, Kind::Choice);
  g.SetChoiceListAt(1, 1, "Lower Left\tUpper Left\tUpper Right\tLower Right");
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), -1);
  g.SetChoiceIndexAt(1, 1, 2);
  EXPECT_EQ(g.CellText(1, 1), "Upper Right");
  g.SetCellText(1, 1, "Lower Right");
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), 3);
  // Any text is accepted; it simply selects no item.
  g.SetCellText(1, 1, "MDF 3/4");
  EXPECT_EQ(g.CellText(1, 1), "MDF 3/4");
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), -1);
  // Index 4 is past the last item (0 to 3), so the index falls to -1 and the text is emptied.
  g.SetChoiceIndexAt(1, 1, 1);
  g.SetChoiceIndexAt(1, 1, 4);
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), -1);
  EXPECT_EQ(g.CellText(1, 1), "");
  // A new list keeps the text and finds it again.
  g.SetCellText(1, 1, "OAK");
  // The new list keeps "OAK" and finds it at index 1, matching the whole item rather than "RED
  // OAK" at 0.
  g.SetChoiceListAt(1, 1, "RED OAK\tOAK");
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), 1);
}

// Items 1 and 2 are both "Arial"; writing the text already shown keeps index 2 instead of moving
// to the first match at 1.
TEST(GridCells, DuplicateChoiceItemsKeepTheChosenIndex) {
  Grid g(1, 1);
  g.SetCellKindAt(1, 1, Kind::Choice);
  g.SetChoiceListAt(1, 1, "DXF Font\tArial\tArial");
  g.SetChoiceIndexAt(1, 1, 2);
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), 2);
  g.SetCellText(1, 1, "Arial");  // the same text again keeps the choice
  EXPECT_EQ(g.ChoiceIndexAt(1, 1), 2);
}

// Observer that keeps every Change it is sent, in arrival order.
class Recorder : public GridObserver {
 public:
  void GridChanged(const Grid&, const Change& change) override { changes.push_back(change); }
  std::vector<Change> changes;
};

// The cell write arrives as Cells at row 2, column 3 and the resize as Layout; the write made
// after RemoveObserver is not seen, so exactly two changes arrive.
TEST(GridCells, ObserversSeeCellsAndLayout) {
  Grid g(3, 3);
  Recorder view;
  g.AddObserver(&view);
  g.SetCellText(2, 3, "x");
  g.SetMaxRows(5);
  g.RemoveObserver(&view);
  g.SetCellText(1, 1, "unseen");
  ASSERT_EQ(view.changes.size(), 2u);
  EXPECT_EQ(view.changes[0].what, Change::What::Cells);
  EXPECT_EQ(view.changes[0].row, 2);
  EXPECT_EQ(view.changes[0].col, 3);
  EXPECT_EQ(view.changes[1].what, Change::What::Layout);
}

// UserEditText stores the text and raises CellChange with the column first, so row 2, column 3 is
// seen as "3,2"; RaiseDblClick passes back the handler's true, and FetchTextTip returns true with
// the tip the handler set.
TEST(GridCells, UserEventsReachTheHandlers) {
  Grid g(3, 3);
  std::vector<std::string> seen;
  auto& e = g.Events();
  e.CellChange = [&](long col, long row) {
    seen.push_back("change " + std::to_string(col) + "," + std::to_string(row));
  };
  e.DblClick = [&](long col, long row) {
    seen.push_back("dbl " + std::to_string(col) + "," + std::to_string(row));
    return true;
  };
  e.TextTipFetch = [&](long, long, std::string& tip, bool& show) {
    tip = "tip";
    show = true;
  };
  g.UserEditText(2, 3, "typed");
  EXPECT_TRUE(g.RaiseDblClick(4, 0));
  std::string tip;
  EXPECT_TRUE(g.FetchTextTip(1, 1, tip));
  EXPECT_EQ(tip, "tip");
  EXPECT_EQ(seen, (std::vector<std::string>{"change 3,2", "dbl 4,0"}));
  EXPECT_EQ(g.CellText(2, 3), "typed");
}

// The SaveGridText snapshot taken before locking lets one comparison show that none of the six
// operator actions changed a cell, and the counter shows none raised an event.
TEST(GridCells, LockedGridRefusesTheOperatorButNotTheCode) {
  Grid g(3, 3);
  g.SetCellKindAt(1, 1, Kind::CheckBox);
  g.SetChoiceListAt(2, 2, "A\tB");
  g.SetCellKindAt(2, 2, Kind::Choice);
  int events = 0;
  g.Events().CellChange = [&](long, long) { ++events; };
  g.Events().DblClick = [&](long, long) { return ++events > 0; };
  g.Events().ButtonClicked = [&](long, long, int) { ++events; };
  const std::string before = g.SaveGridText(false);

  g.SetUserLocked(true);
  g.UserEditText(3, 3, "typed");
  g.UserChooseItem(2, 2, 1);
  g.UserClickButton(1, 1);
  g.RaiseDblClick(3, 3);
  g.SetActiveCell(3, 1);
  g.Paste("a\tb");
  EXPECT_EQ(g.SaveGridText(false), before);
  EXPECT_EQ(events, 0);

  // Code writes still land while the grid is locked.
  g.SetCellText(3, 3, "by code");
  EXPECT_EQ(g.CellText(3, 3), "by code");

  // Unlocked, the edit and the click raise one event each (CellChange, ButtonClicked), and the
  // click ticks (1,1) from 0 to 1.
  g.SetUserLocked(false);
  g.UserEditText(3, 2, "typed");
  g.UserClickButton(1, 1);
  EXPECT_EQ(g.CellText(3, 2), "typed");
  EXPECT_EQ(g.CheckValueAt(1, 1), 1);
  EXPECT_EQ(events, 2);
}

}  // namespace
}  // namespace tv::grid
