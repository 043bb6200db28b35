// The material window: the tabs, a material row typed in, the tick check's alert, the popup's
// items and delete, and the pull list a run leaves.
#include <QClipboard>
#include <QPushButton>
#include <QTabBar>

#include "nesting/run_driver.h"
#include "windows_fixture.h"
#include "worklist/input_window.h"
#include "worklist/row_builder.h"

namespace tv::gui::testing {
namespace {

using core::MsgResult;

// Helpers for driving the material window's sheet-stock grid through real mouse and key events,
// while checking results against program.SSList, which holds the same rows the grid shows.
class ShtStkTest : public WindowsTest {
 protected:
  GridView* StockGrid() { return Stock()->SheetStock(); }
  // Rows are 1-based and column 2 is the material name, so this walks down from row 1 and returns
  // the first row with no material. The loop has no upper bound, so the list must hold an empty
  // row.
  long FirstEmptyStockRow() {
    long row = 1;
    while (!program.SSList.CellText(row, 2).empty()) ++row;
    return row;
  }
  // The first key goes to the grid itself, which opens an editor on the current cell. The rest of
  // the text then goes to whichever widget has focus, meaning that editor. Tab commits the edit,
  // and processEvents lets the change handlers run before the caller reads the cell back. The text
  // must not be empty, because text.at(0) is read.
  void TypeInto(GridView* view, long row, long col, const QString& text) {
    view->setFocus();
    view->setCurrentIndex(view->Model()->IndexOf(row, col));
    QTest::keyClick(view, text.at(0).toLatin1());
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  // CheckPoint gives the point of the tick box in column 1. A left click there asks the window to
  // tick or untick the row.
  void ClickTick(long row) {
    QTest::mouseClick(StockGrid()->viewport(), Qt::LeftButton, {}, CheckPoint(StockGrid(), row, 1));
  }
};

TEST_F(ShtStkTest, AMaterialRowIsTypedInAndTickedOnlyWhenItsSizesAreThere) {
  Screenshot("material_start");
  const long row = FirstEmptyStockRow();
  TypeInto(StockGrid(), row, 2, "  BIRCH PLY 18  ");
  EXPECT_EQ(program.SSList.CellText(row, 2), "BIRCH PLY 18");  // trimmed on the change

  ClickTick(row);
  // The row has a name but no length, width or thickness (columns 6 to 8). Ticking it raises
  // exactly one alert and leaves the OK cell empty.
  ASSERT_EQ(ui.CountMessages("Information not entered for:"), 1u);
  EXPECT_EQ(ui.LastMessage().title, "Alert");
  EXPECT_EQ(program.SSList.CellText(row, 1), "");

  TypeInto(StockGrid(), row, 6, "2440");
  TypeInto(StockGrid(), row, 7, "1220");
  TypeInto(StockGrid(), row, 8, "18");
  ClickTick(row);
  // The count stays at one: once all three sizes are in, the tick raises no new alert and the OK
  // cell becomes "1".
  EXPECT_EQ(ui.CountMessages("Information not entered for:"), 1u);
  EXPECT_EQ(program.SSList.CellText(row, 1), "1");

  // Leaving the grid saves the stock and offers the material to the work list.
  Control<QWidget>(Input(), "SPath")->setFocus();
  // The work list needs at least one row before ChoiceItemsAt(1, …) can report the material
  // choices offered on that row.
  program.PList.SetMaxRows(1);  // a work-list row, to hold the material choices
  const auto choices = program.PList.ChoiceItemsAt(1, core::WorkListColumn::kColMaterial);
  EXPECT_NE(std::find(choices.begin(), choices.end(), "BIRCH PLY 18"), choices.end());
  EXPECT_NE(test_support::ReadText(AppDir() + "Mat.dat").find("BIRCH PLY 18"), std::string::npos);
}

// Row 2 is selected across columns 1 to 8. Pick answers the popup with "MnuDel" and records the
// items and caption it was shown. The delete question is answered Yes, so the rows below move up
// one place.
TEST_F(ShtStkTest, ThePopupOffersDeleteCopyAndPasteAndDeletesTheSelectedRows) {
  const std::string second = program.SSList.CellText(2, 2);
  const std::string third = program.SSList.CellText(3, 2);
  StockGrid()->selectionModel()->select(
      QItemSelection(StockGrid()->Model()->IndexOf(2, 1), StockGrid()->Model()->IndexOf(2, 8)),
      QItemSelectionModel::ClearAndSelect);
  QStringList items;
  QString caption;
  Stock()->SetPopupRunner(Pick("MnuDel", &items, &caption));
  ui.ExpectQuestion("Delete selected entries in Sheet Stock List?", MsgResult::Yes);
  QTest::mouseClick(StockGrid()->viewport(), Qt::RightButton, {}, CellCenter(StockGrid(), 2, 2));
  EXPECT_EQ(items, (QStringList{"MnuDel", "MnuCopy", "MnuPaste"}));
  EXPECT_EQ(caption, "Delete Selected Row");
  EXPECT_EQ(program.SSList.CellText(2, 2), third);
  // This guards the row-2 check above: if rows 2 and 3 held the same name, the shift would prove
  // nothing.
  EXPECT_NE(second, third);
  EXPECT_FALSE(program.PopupDeleteRequested);
  EXPECT_FALSE(StockGrid()->selectionModel()->hasSelection());
}

TEST_F(ShtStkTest, WholeRowsPastedFromASpreadsheetAreCheckedOnceTheyAreWritten) {
  const long row = FirstEmptyStockRow();
  StockGrid()->setFocus();
  QTest::mouseClick(StockGrid()->viewport(), Qt::LeftButton, {}, CellCenter(StockGrid(), row, 2));
  // A left click on column 1 would tick the row. Moving left from column 2 puts the cursor on the
  // OK cell without ticking it, so the paste starts at column 1.
  QTest::keyClick(StockGrid(), Qt::Key_Left);  // to the row's OK cell, without ticking it
  ASSERT_EQ(StockGrid()->currentIndex(), StockGrid()->Model()->IndexOf(row, 1));
  // Each line ends in \r\n and fills one row, and each tab moves to the next column, 1 through 8.
  // "OAK VENEER 19 " with its trailing space is read back trimmed, and both pasted rows keep their
  // tick because all their sizes are present.
  QApplication::clipboard()->setText(
      "1\tOAK VENEER 19 \t0\t0\t5\t2440\t1220\t19\r\n1\tBIRCH PLY 18\t0\t0\t5\t2440\t1220\t18\r\n");
  QTest::keyClick(StockGrid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.CountMessages("Information not entered for:"), 0u);
  EXPECT_EQ(program.SSList.CellText(row, 1), "1");
  EXPECT_EQ(program.SSList.CellText(row, 2), "OAK VENEER 19");
  EXPECT_EQ(program.SSList.CellText(row + 1, 1), "1");
  EXPECT_EQ(program.SSList.CellText(row + 1, 8), "18");

  // A pasted row that lacks a size is still caught, and unticked.
  QTest::mouseClick(StockGrid()->viewport(), Qt::LeftButton, {}, CellCenter(StockGrid(), row + 2, 2));
  QTest::keyClick(StockGrid(), Qt::Key_Left);
  // Column 7 is empty between two tabs. Although the pasted OK cell says "1", the row is checked
  // after it is written, so it raises one alert and ends up unticked.
  QApplication::clipboard()->setText("1\tMDF 16\t0\t0\t5\t2440\t\t16");
  QTest::keyClick(StockGrid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.CountMessages("Information not entered for:"), 1u);
  EXPECT_EQ(program.SSList.CellText(row + 2, 1), "");
  EXPECT_EQ(program.SSList.CellText(row + 2, 2), "MDF 16");
}

TEST_F(ShtStkTest, ThePullListTabShowsTheSheetsARunUsed) {
  QTabBar* tabs = Stock()->MatTab();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Sheet Stock");
  EXPECT_EQ(tabs->tabText(1), "Pull List");
  EXPECT_TRUE(Stock()->SheetStock()->isVisible());
  EXPECT_FALSE(Stock()->PullList()->isVisible());
  EXPECT_TRUE(Stock()->PullList()->isColumnHidden(0));

  // The source folder is pointed at the sample parts, every listed file is selected and added to
  // the work list, and Proc runs the nesting.
  worklist::SPath_Change(program, AppDir() + "Parts/");
  program.Input.SourceList.Selected.assign(program.Input.SourceList.Items.size(), true);
  worklist::AddFile_Click(program);
  QTest::mouseClick(Control<QPushButton>(Input(), "Proc"), Qt::LeftButton);
  ASSERT_FALSE(program.NestFiles.empty());

  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_FALSE(Stock()->SheetStock()->isVisible());
  ASSERT_TRUE(Stock()->PullList()->isVisible());
  GridModel* pull = Stock()->PullList()->Model();
  EXPECT_EQ(pull->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Pull List Material");
  long sheets = 0;
  // The loop stops at the first pull-list row with no material, or at MaxRows. Column 5 holds each
  // row's sheet count, so the counts summed across rows must equal the number of sheet files the
  // run wrote.
  for (long row = 1; row <= program.MPL.MaxRows() && !program.MPL.CellText(row, 2).empty(); ++row) {
    EXPECT_EQ(pull->data(pull->IndexOf(row, 2), Qt::DisplayRole).toString().toStdString(),
              program.MPL.CellText(row, 2));
    sheets += std::stol(program.MPL.CellText(row, 5));
  }
  EXPECT_EQ(sheets, long(program.NestFiles.size()));
  Screenshot("material_pull_list");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_TRUE(Stock()->SheetStock()->isVisible());
}

// The stock window grows by 60. The viewer's top edge then follows the stock window's bottom edge,
// the viewer takes the rest of the input window's height, and the stock window stays to the right
// of the input window.
TEST_F(ShtStkTest, TheViewerDocksBelowTheMaterialWindowWhenItsHeightChanges) {
  QMdiSubWindow* stock = main->StockWindowPlace();
  QMdiSubWindow* viewer = main->ViewerPlace();
  QMdiSubWindow* input = main->InputWindowPlace();
  stock->resize(stock->width(), stock->height() + 60);
  EXPECT_EQ(viewer->y(), stock->height());
  EXPECT_EQ(viewer->height(), input->height() - stock->height());
  EXPECT_EQ(stock->x(), input->width());
}

}  // namespace
}  // namespace tv::gui::testing
