// The grid view as the operator uses it, over the program's work list: check boxes, typing,
// choices, the header sort, blocks selected and deleted, the clipboard and where a paste lands,
// a double click that is a command, Enter, tool tips, colours and column widths, the end of an
// edit a command asks for, and the lock of a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <functional>

#include "core/program.h"
#include "gui/gridview/grid_view.h"
#include "gui/models/grid_model.h"
#include "support/sort_grid.h"
#include "testing/scripted_ui.h"
#include "worklist/input_window.h"
#include "worklist/work_list.h"

namespace tv::gui {
namespace {

using namespace tv::worklist;
using test_support::ScriptedUi;

// Drives a real GridView over the program's work-list grid with simulated mouse, keyboard,
// clipboard and tool-tip events, and checks each action in the grid's cells, the program's state
// and the pixels the view paints. The fixture builds a 12-row work list with multi-select and the
// work list's events, fills rows 1 to 5 with quantities and names, and gives row 1's material cell
// two choices. It shows a window holding the view and a second line edit that can take focus away.
// Tests read cells through GetWorkListCell, so grid rows and columns count from 1 throughout.
class GridViewTest : public ::testing::Test {
 protected:
  // Members are built in declaration order (ui, program, window, view, other), so the program has
  // its UI and the window exists before the view is created; the window is the view's parent and
  // deletes it, and the reference only names it.
  GridViewTest() : program(ui), view(*new GridView(program.PList, &window)), other(new QLineEdit(&window)) {
    // Twelve rows: later tests count on rows 11 and 12 being the last ones, for the paste that
    // overflows and for Enter on the last row.
    SetUpWorkListGrid(program, 12);
    program.PList.SetMultiSelect(true);
    // Without the work list's events, double clicks, cell changes and the tool tip would not
    // behave as the tests below expect.
    InstallWorkListEvents(program);
    const char* names[] = {"Door", "Shelf", "Back", "Side", "Top"};
    for (long row = 1; row <= 5; ++row) {
      // Rows 1 to 5 hold quantities 1 to 5 and the names Door, Shelf, Back, Side, Top, so an
      // ascending sort by name puts Back first and Top last.
      SetWorkListCell(program, row, kColQty, std::to_string(row));
      SetWorkListCell(program, row, kColFileName, names[row - 1]);
    }
    // The choices are separated by a Tab, so the editor for this cell later offers two entries,
    // OAK at 0 and MDF at 1.
    program.PList.SetChoiceListAt(1, kColMaterial, "OAK\tMDF");
    window.resize(900, 440);
    view.setGeometry(0, 0, 900, 400);
    other->setGeometry(0, 410, 200, 25);
    window.show();
    window.activateWindow();
    // Key clicks only reach the focused widget of an active window, so the test waits for
    // activation before any test sends keys.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    view.setFocus();
  }

  QModelIndex Index(long row, WorkListColumn col) { return view.Model()->IndexOf(row, ColumnNumber(col)); }
  // The view's own number of a column: its sections count from 0.
  static int Section(WorkListColumn col) { return static_cast<int>(ColumnNumber(col)) - 1; }
  QPoint CellCenter(long row, long col) { return view.visualRect(view.Model()->IndexOf(row, col)).center(); }
  QPoint CellCenter(long row, WorkListColumn col) { return CellCenter(row, ColumnNumber(col)); }
  // Where the check indicator of a check-box cell sits.
  QPoint CheckPoint(long row) {
    const QRect cell = view.visualRect(Index(row, kColOk));
    // Aims at the middle of the check indicator on the cell's left side, so the click toggles the
    // tick rather than only selecting the cell.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const int width = view.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    return {cell.left() + margin + width / 2, cell.center().y()};
  }
  void SelectBlock(long row, long col, long row2, long col2, QItemSelectionModel::SelectionFlags how) {
    view.selectionModel()->select(
        QItemSelection(view.Model()->IndexOf(row, col), view.Model()->IndexOf(row2, col2)), how);
  }
  // Grabs the viewport as it is painted now; the point is in viewport coordinates, as CellCenter
  // returns them.
  QColor PixelAt(const QPoint& viewportPoint) {
    return view.viewport()->grab().toImage().pixelColor(viewportPoint);
  }

  void Click(long row, WorkListColumn col, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, CellCenter(row, col));
  }
  // A double click as the mouse delivers it: a click, then the second press.
  void DoubleClick(long row, WorkListColumn col) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CellCenter(row, col));
    // mouseDClick alone sends only the double-click event; the click before it gives the press,
    // release, press order a real mouse delivers.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, CellCenter(row, col));
  }
  // Press, move and release within one column select the rows from fromRow to toRow in that
  // column.
  void Drag(long fromRow, long toRow, WorkListColumn col) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, CellCenter(fromRow, col));
    QTest::mouseMove(view.viewport(), CellCenter(toRow, col));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, CellCenter(toRow, col));
  }
  std::string Quantities(long first, long last) {
    std::string texts;
    // For quantities 5, 6 and 3 in rows 1 to 3 this returns "5|6|3|".
    for (long row = first; row <= last; ++row) texts += GetWorkListCell(program, row, kColQty) + "|";
    return texts;
  }

  // Types into the cell that is current: the first key opens its editor.
  void TypeIntoCurrentCell(const QString& text) {
    // The first character goes to the view as a key and opens the editor; the rest go to the focus
    // widget, which is then that editor.
    QTest::keyClick(&view, text.at(0).toLatin1());
    ASSERT_TRUE(view.Editing());
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
  }

  ScriptedUi ui;
  core::Program program;
  QWidget window;
  GridView& view;
  QLineEdit* other;
};

TEST_F(GridViewTest, ATickClickedInTheOkColumnReachesTheGridAndProcess) {
  // Process is enabled only while some row is ticked: one tick turns it on, and taking that tick
  // off turns it off again.
  EXPECT_FALSE(program.Input.ProcEnabled);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckPoint(3));
  EXPECT_EQ(GetWorkListCell(program, 3, kColOk), "1");
  EXPECT_TRUE(program.Input.ProcEnabled);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckPoint(3));
  EXPECT_EQ(GetWorkListCell(program, 3, kColOk), "0");
  EXPECT_FALSE(program.Input.ProcEnabled);
}

TEST_F(GridViewTest, TypingAndChoosingEditTheGrid) {
  long changedCol = 0;
  program.PList.Events().CellChange = [&](long col, long) { changedCol = col; };
  view.setCurrentIndex(Index(2, kColJob));
  TypeIntoCurrentCell("K12");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();  // the editor commits on its way out
  EXPECT_EQ(GetWorkListCell(program, 2, kColJob), "K12");
  EXPECT_EQ(changedCol, ColumnNumber(kColJob));

  view.edit(Index(1, kColMaterial));
  auto* combo = view.findChild<QComboBox*>("GridChoiceEditor");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  combo->setCurrentIndex(1);
  // Setting the index alone does not emit activated, which QComboBox sends only on user choice, so
  // the test emits it to commit the choice.
  emit combo->activated(1);
  EXPECT_EQ(GetWorkListCell(program, 1, kColMaterial), "MDF");
  EXPECT_EQ(program.PList.ChoiceIndexAt(1, kColMaterial), 1);
  EXPECT_EQ(changedCol, ColumnNumber(kColMaterial));
}

TEST_F(GridViewTest, ADoubleClickOnAHeaderSortsAndASecondOneReverses) {
  const QHeaderView* header = view.horizontalHeader();
  const QPoint at(header->sectionViewportPosition(Section(kColFileName)) + 10, header->height() / 2);
  // The first double click on the name header sorts ascending (Back ... Top) in the grid and in
  // the model; the second reverses, putting Top first.
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(GetWorkListCell(program, 1, kColFileName), "Back");
  EXPECT_EQ(GetWorkListCell(program, 5, kColFileName), "Top");
  EXPECT_EQ(view.Model()->data(Index(1, kColFileName), Qt::DisplayRole).toString(), "Back");
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(GetWorkListCell(program, 1, kColFileName), "Top");
}

TEST_F(GridViewTest, SeveralSelectedBlocksAreDeletedFromThePopup) {
  // Two blocks: all of row 1, then rows 3 to 4 in columns 2 to 5; the grid numbers its blocks from
  // 0, so the second is Selection(1).
  SelectBlock(1, 1, 1, kWorkListCols, QItemSelectionModel::ClearAndSelect);
  SelectBlock(3, 2, 4, 5, QItemSelectionModel::Select);
  ASSERT_EQ(program.PList.SelectionCount(), 2);
  EXPECT_EQ(program.PList.Selection(1), (grid::Block{3, 2, 4, 5}));

  // The scripted UI answers Yes to the confirmation the delete asks.
  ui.ExpectQuestion("Delete selected entries in Process List?", core::MsgResult::Yes);
  program.PopupDeleteRequested = true;
  // Choosing Delete in the popup is simulated by the flag and the popup's close; every row a block
  // touches goes (Door, Back, Side), leaving Shelf and Top in rows 1 and 2.
  WorkListPopupClosed(program);
  EXPECT_EQ(GetWorkListCell(program, 1, kColFileName), "Shelf");
  EXPECT_EQ(GetWorkListCell(program, 2, kColFileName), "Top");
  EXPECT_EQ(GetWorkListCell(program, 3, kColFileName), "");
  // The view shows the rows that are left and no selection.
  EXPECT_EQ(view.Model()->data(Index(2, kColFileName), Qt::DisplayRole).toString(), "Top");
  EXPECT_FALSE(view.selectionModel()->hasSelection());
}

TEST_F(GridViewTest, TheDeleteKeyClearsTheSelectedCellsButNotTheTicks) {
  SetWorkListCell(program, 2, kColOk, "1");
  SelectBlock(2, 1, 3, ColumnNumber(kColFileName), QItemSelectionModel::ClearAndSelect);
  // The block covers rows 2 to 3 from column 1 to the name column; Delete empties those texts but
  // leaves the Ok tick, and row 4 outside the block keeps its name.
  QTest::keyClick(&view, Qt::Key_Delete);
  EXPECT_EQ(GetWorkListCell(program, 2, kColOk), "1");
  EXPECT_EQ(GetWorkListCell(program, 2, kColFileName), "");
  EXPECT_EQ(GetWorkListCell(program, 3, kColQty), "");
  EXPECT_EQ(GetWorkListCell(program, 4, kColFileName), "Side");
}

TEST_F(GridViewTest, CopyAndPasteRoundTripThroughTheSystemClipboard) {
  SetWorkListCell(program, 1, kColJob, "K\t12");  // a Tab inside a cell survives the trip
  SelectBlock(1, ColumnNumber(kColFileName), 2, ColumnNumber(kColJob), QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  // The view copies through the grid: the clipboard holds exactly the grid's CopyText.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), program.PList.CopyText());

  view.selectionModel()->clearSelection();
  view.setCurrentIndex(Index(7, kColFileName));
  // setCurrentIndex can select the new current cell, so the selection is cleared again; with none,
  // the paste lands at the current cell in row 7.
  view.selectionModel()->clearSelection();
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  // The two copied rows land in rows 7 and 8, Tab inside the job cell included.
  EXPECT_EQ(GetWorkListCell(program, 7, kColFileName), "Door");
  EXPECT_EQ(GetWorkListCell(program, 7, kColJob), "K\t12");
  EXPECT_EQ(GetWorkListCell(program, 8, kColFileName), "Shelf");
}

TEST_F(GridViewTest, CtrlVLandsAtTheTopLeftCellOfTheSelectionHoweverItWasMade) {
  const struct {
    const char* how;
    std::function<void()> select;
  } selections[] = {
      {"click, shift-click below", [this] { Click(1, kColQty), Click(2, kColQty, Qt::ShiftModifier); }},
      {"click, shift-click above", [this] { Click(2, kColQty), Click(1, kColQty, Qt::ShiftModifier); }},
      {"drag down", [this] { Drag(1, 2, kColQty); }},
      {"drag up", [this] { Drag(2, 1, kColQty); }},
      {"shift+down",
       [this] {
         Click(1, kColQty);
         QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
       }},
      {"shift+up",
       [this] {
         Click(2, kColQty);
         QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
       }},
  };
  // Each way of selecting rows 1 to 2 of the quantity column starts from quantities 1, 2, 3; the
  // CRLF-separated "5" and "6" must fill rows 1 and 2 and leave row 3 at 3.
  for (const auto& selection : selections) {
    for (long row = 1; row <= 3; ++row) SetWorkListCell(program, row, kColQty, std::to_string(row));
    selection.select();
    ASSERT_EQ(program.PList.SelectionCount(), 1) << selection.how;
    QApplication::clipboard()->setText("5\r\n6");
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Quantities(1, 3), "5|6|3|") << selection.how;
  }

  // Several blocks: the topmost one takes the paste, whichever was picked last.
  Click(4, kColQty);
  // Control-clicks add single-cell blocks at rows 4, 2 and 3; row 2 is topmost, so "9" lands there
  // and rows 3 and 4 keep 3 and 4.
  Click(2, kColQty, Qt::ControlModifier);
  Click(3, kColQty, Qt::ControlModifier);
  ASSERT_EQ(program.PList.SelectionCount(), 3);
  QApplication::clipboard()->setText("9");
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Quantities(2, 4), "9|3|4|");
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(GridViewTest, ClipboardRowsBelowTheLastRowAreCountedOut) {
  Click(11, kColQty);
  // Four clipboard rows start at row 11: rows 11 and 12 take two and two are cut; the trailing
  // newline adds no fifth row, so the message counts 2.
  QApplication::clipboard()->setText("1\tK1\n2\tK2\n3\tK3\n4\tK4\n");
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Quantities(11, 12), "1|2|");
  // The clipboard's second column lands one column right of the clicked quantity cell.
  EXPECT_EQ(GetWorkListCell(program, 12, kColFileName), "K2");
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.LastMessage().text,
            "2 rows of the clipboard reached below the last row of the work list and were not pasted.");

  // Columns past the last one are counted the same way; a paste that fits says nothing.
  Click(1, WorkListColumn{kWorkListCols});
  // From the last column, three clipboard columns leave two with nowhere to go.
  QApplication::clipboard()->setText("a\tb\tc");
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(ui.LastMessage().text,
            "2 columns of the clipboard reached past the last column of the work list and were not pasted.");
  Click(1, kColJob);
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  // The same clipboard pasted at the job column fits, so no third message appears.
  EXPECT_EQ(ui.Messages().size(), 2u);
}

TEST_F(GridViewTest, ADoubleClickOnARowIsItsCommandAndStartsNoEdit) {
  // The work list's double-click handler takes the double click as its command, so no editor opens
  // and the name stays.
  DoubleClick(2, kColFileName);
  EXPECT_FALSE(view.Editing());
  EXPECT_EQ(GetWorkListCell(program, 2, kColFileName), "Shelf");
  // Where a grid's double click means nothing, it edits the cell as before.
  program.PList.Events().DblClick = [](long, long) { return false; };
  DoubleClick(3, kColFileName);
  EXPECT_TRUE(view.Editing());
}

TEST_F(GridViewTest, EnterEndsTheEditAndMovesDownAsInASpreadsheet) {
  view.setCurrentIndex(Index(2, kColJob));
  TypeIntoCurrentCell("K12");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(view.Editing());
  EXPECT_EQ(GetWorkListCell(program, 2, kColJob), "K12");
  // Enter commits K12 and moves the current cell down one row in the same column.
  EXPECT_EQ(view.currentIndex(), Index(3, kColJob));
  // Without an edit in progress Enter only moves; on the last row it stays.
  QTest::keyClick(&view, Qt::Key_Enter);
  EXPECT_EQ(view.currentIndex(), Index(4, kColJob));
  view.setCurrentIndex(Index(12, kColJob));
  // Row 12 is the last row, so Enter there leaves the current cell where it is.
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(view.currentIndex(), Index(12, kColJob));
  EXPECT_FALSE(view.Editing());
}

TEST_F(GridViewTest, ColumnsOpenWideEnoughForTheirTextsButNotWiderThanTheCap) {
  // The path is wider than the column's starting width, which the ASSERT below confirms.
  const QString path = QStringLiteral("/home/shop/jobs/kitchen 2024/parts/");
  const auto textWidth = [this](const QString& text) { return view.fontMetrics().horizontalAdvance(text); };
  const int before = view.columnWidth(Section(kColPath));
  ASSERT_LT(before, textWidth(path));
  SetWorkListCell(program, 3, kColPath, path.toStdString());
  QApplication::processEvents();
  EXPECT_GT(view.columnWidth(Section(kColPath)), textWidth(path));
  SetWorkListCell(program, 4, kColPath, std::string(200, 'W'));
  QApplication::processEvents();
  // Two hundred W's would be far wider than the cap, so the fitted width stops at kMaxFittedWidth.
  EXPECT_EQ(view.columnWidth(Section(kColPath)), GridView::kMaxFittedWidth);
  // The long text gone, the column fits what is left.
  SetWorkListCell(program, 4, kColPath, "");
  QApplication::processEvents();
  EXPECT_LT(view.columnWidth(Section(kColPath)), GridView::kMaxFittedWidth);
  EXPECT_GT(view.columnWidth(Section(kColPath)), textWidth(path));

  // A width the operator drags is kept through later fills.
  QHeaderView* header = view.horizontalHeader();
  // The last pixel of the Room section is its resize handle; dragging it 150 pixels right widens
  // the column.
  const int edge =
      header->sectionViewportPosition(Section(kColRoom)) + header->sectionSize(Section(kColRoom)) - 1;
  const int y = header->height() / 2;
  QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
  QTest::mouseMove(header->viewport(), QPoint(edge + 150, y));
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 150, y));
  const int dragged = view.columnWidth(Section(kColRoom));
  ASSERT_GT(dragged, 140);
  SetWorkListCell(program, 1, kColRoom, "Hall");
  QApplication::processEvents();
  // After the drag, filling a Room cell does not refit the column.
  EXPECT_EQ(view.columnWidth(Section(kColRoom)), dragged);
}

TEST_F(GridViewTest, ALockedGridTakesNoClickKeyOrPaste) {
  QApplication::clipboard()->setText("Pasted");
  view.setCurrentIndex(Index(2, kColFileName));
  program.PList.SetUserLocked(true);
  // While locked, the click, Delete, typed key, paste and double click all do nothing; the Ok cell
  // was never set, so it stays empty rather than "0".
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckPoint(2));
  QTest::keyClick(&view, Qt::Key_Delete);
  QTest::keyClicks(&view, "X");
  QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, CellCenter(2, kColJob));
  EXPECT_FALSE(view.Editing());
  EXPECT_EQ(GetWorkListCell(program, 2, kColOk), "");
  EXPECT_EQ(GetWorkListCell(program, 2, kColFileName), "Shelf");
  program.PList.SetUserLocked(false);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, CheckPoint(2));
  // Once unlocked, the same click ticks row 2.
  EXPECT_EQ(GetWorkListCell(program, 2, kColOk), "1");
}

TEST_F(GridViewTest, AnEditInProgressEndsWhenTheGridAsksAndWhenACommandDoes) {
  for (bool byGrid : {true, false}) {
    view.setCurrentIndex(Index(4, kColRoom));
    TypeIntoCurrentCell(byGrid ? "Kitchen" : "Bath");
    ASSERT_TRUE(view.Editing());
    if (byGrid) {
      // Both ways of ending the edit commit the typed text rather than drop it.
      program.PList.DoAction(grid::ActionCode::EndEdit);
    } else {
      GridView::EndEditsBelow(nullptr);
    }
    EXPECT_FALSE(view.Editing());
    EXPECT_EQ(GetWorkListCell(program, 4, kColRoom), byGrid ? "Kitchen" : "Bath");
  }
}

TEST_F(GridViewTest, RowsMovedByTheProgramDropAnEditOverThem) {
  view.setCurrentIndex(Index(1, kColRoom));
  TypeIntoCurrentCell("Hall");
  program.SortOrder = 2;
  // The sort moves the row under the open editor, so the edit is dropped and "Hall" reaches no
  // row.
  support::SortGridByColumn(program, program.PList, kColFileName);  // Door leaves row 1
  EXPECT_FALSE(view.Editing());
  for (long row = 1; row <= 5; ++row) EXPECT_EQ(GetWorkListCell(program, row, kColRoom), "") << row;
}

TEST_F(GridViewTest, ColoursWidthsAndHiddenColumnsFollowTheGrid) {
  MarkWorkListRow(program, 2);
  // The point sits 3 pixels below the cell's centre; a marked row paints red, while the Ok cell's
  // right edge stays grey (192, 192, 192), and clearing the marks restores white.
  EXPECT_EQ(PixelAt(CellCenter(2, kColJob) + QPoint(0, 3)), QColor(255, 0, 0));
  const QRect ok = view.visualRect(Index(2, kColOk));
  EXPECT_EQ(PixelAt({ok.right() - 3, ok.center().y()}), QColor(192, 192, 192));
  ClearWorkListMarks(program);
  EXPECT_EQ(PixelAt(CellCenter(2, kColJob) + QPoint(0, 3)), QColor(255, 255, 255));

  program.PList.SetColumnWidth(kColJob, 10);
  // Widths come in the grid's units: 10 units times PixelsPerWidthUnit, rounded to the nearest
  // pixel.
  EXPECT_EQ(view.columnWidth(Section(kColJob)), int(10 * view.PixelsPerWidthUnit() + 0.5));
  program.PList.SetColumnHiddenAt(kColPath, true);
  EXPECT_TRUE(view.isColumnHidden(Section(kColPath)));
  program.PList.SetColumnHiddenAt(kColPath, false);
  EXPECT_FALSE(view.isColumnHidden(Section(kColPath)));
}

TEST_F(GridViewTest, TheWorkListsTipShowsOnTheFirstFourRequestsOnly) {
  const QPoint at = CellCenter(1, kColJob);
  auto request = [&] {
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
  };
  // The same tip shows for each of the first four requests.
  for (int shown = 1; shown <= 4; ++shown) {
    request();
    EXPECT_TRUE(QToolTip::isVisible()) << shown;
    EXPECT_EQ(QToolTip::text(), "Work List of Files to Process into Nest *** Right Click for Menu.");
  }
  QToolTip::hideText();
  // The tip is hidden and waited out (up to 2000 ms) first, so a tip still on screen cannot pass
  // for the fifth request being shown.
  ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
  request();
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(GridViewTest, ARightClickKeepsTheSelectionAndTellsTheWindow) {
  SelectBlock(2, 1, 3, 4, QItemSelectionModel::ClearAndSelect);
  QList<QVariant> clicked;
  QObject::connect(&view, &GridView::RightClicked, [&](int kind, long col, long row, QPoint) {
    clicked = {kind, qlonglong(col), qlonglong(row)};
  });
  QTest::mouseClick(view.viewport(), Qt::RightButton, {}, CellCenter(3, 2));
  // The signal reports kind 0, column 2 and row 3 for a click inside the block, and the block
  // stays the only selection.
  EXPECT_EQ(clicked, (QList<QVariant>{0, qlonglong(2), qlonglong(3)}));
  EXPECT_EQ(program.PList.SelectionCount(), 1);
  EXPECT_EQ(program.PList.Selection(0), (grid::Block{2, 1, 3, 4}));
}

TEST_F(GridViewTest, TheGridsActiveCellAndFocusFollowTheView) {
  view.setCurrentIndex(Index(4, kColRoom));
  // Setting the view's current cell sets the grid's active cell, and SetActiveCell on the grid
  // moves the view's current cell back.
  EXPECT_EQ(program.PList.ActiveRow(), 4);
  EXPECT_EQ(program.PList.ActiveCol(), ColumnNumber(kColRoom));
  program.PList.SetActiveCell(9, kColCabinet);
  EXPECT_EQ(view.currentIndex(), Index(9, kColCabinet));

  // Focus comes to the view: the work list becomes the grid Copy and Paste act on.
  int lostFocus = 0;
  program.PList.Events().LostFocus = [&] { ++lostFocus; };
  // Moving focus to the line edit fires the grid's LostFocus once.
  other->setFocus();
  EXPECT_EQ(lostFocus, 1);
  program.FocusedGrid = 0;
  view.setFocus();
  // Focus coming to the view sets the program's focused grid to 1 from the reset 0.
  EXPECT_EQ(program.FocusedGrid, 1);
  // Typing in a cell keeps the focus in the grid.
  TypeIntoCurrentCell("Z");
  // The open editor holds focus inside the grid, so LostFocus is not fired again until the line
  // edit takes focus.
  EXPECT_EQ(lostFocus, 1);
  other->setFocus();
  EXPECT_EQ(lostFocus, 2);
}

}  // namespace
}  // namespace tv::gui
