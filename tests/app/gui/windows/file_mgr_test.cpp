// The input window driven as an operator drives it on the sample job: source folder, drawings
// chosen and added (the material question answered), ticks and "Process", rows deleted from the
// popup, the search's yellow mark, the run with its sheets and nest list; and the expand and
// restore of its parts.
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "commands/main_layout.h"
#include "gui/dialogs/frm_search.h"
#include "settings/config_commands.h"
#include "settings/setting_lookup.h"
#include "windows_fixture.h"
#include "worklist/work_list.h"

namespace tv::gui::testing {
namespace {

using core::MsgResult;
using namespace tv::worklist;

// Helpers that drive the input window through its controls, as an operator would, and read the
// program's work list back.
class FileMgrTest : public WindowsTest {
 protected:
  GridView* WorkList() { return Input()->WorkList(); }
  // Counts rows from row 1 up to the first empty file name, so it relies on the list being filled
  // top-down without gaps. With drawings in rows 1 to 45 and row 46 empty, it returns 45.
  long FilledRows() {
    long rows = 0;
    while (!program.PList.CellText(rows + 1, kColFileName).empty()) ++rows;
    return rows;
  }
  // The UI is told which folder the next folder choice returns, and the browse button then asks
  // for a folder.
  void ChooseSourceFolder(const std::string& folder) {
    ui.ExpectFolderChoice(AppDir() + folder);
    QTest::mouseClick(Control<QPushButton>(Input(), "PBrwseS"), Qt::LeftButton);
  }
  // A click on the first drawing followed by Shift+End selects every drawing in the list.
  void SelectAllSourceFiles() {
    auto* file1 = Control<QListWidget>(Input(), "File1");
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, file1->visualItemRect(file1->item(0)).center());
    QTest::keyClick(file1, Qt::Key_End, Qt::ShiftModifier);
  }
  // The runner set first decides which popup item the right-click on row 1's file-name cell
  // yields, so no real menu has to be answered.
  void PopupOnWorkList(const char* item) {
    Input()->SetPopupRunner(Pick(item));
    QTest::mouseClick(WorkList()->viewport(), Qt::RightButton, {},
                      CellCenter(WorkList(), 1, ColumnNumber(kColFileName)));
  }
  bool ProcessEnabled() { return Control<QPushButton>(Input(), "Proc")->isEnabled(); }
};

TEST_F(FileMgrTest, TheSampleJobFromChoosingTheFolderToTheSheets) {
  Screenshot("input_start");
  // The hardboard is taken out of the stock, so adding the job asks about it.
  GridView* stock = Stock()->SheetStock();
  stock->setFocus();
  // Row 4, column 2 of the sheet stock is emptied with Delete. Adding the job later fills it again
  // with the panel's material once the question is answered Yes.
  stock->setCurrentIndex(stock->Model()->IndexOf(4, 2));
  QTest::keyClick(stock, Qt::Key_Delete);
  ASSERT_EQ(program.SSList.CellText(4, 2), "");

  auto* sPath = Control<QLineEdit>(Input(), "SPath");
  auto* file1 = Control<QListWidget>(Input(), "File1");
  // Until a source folder is chosen, the drawing list is hidden and Label1 shows instead.
  EXPECT_FALSE(file1->isVisible());  // no source folder yet
  EXPECT_TRUE(Control<QLabel>(Input(), "Label1")->isVisible());
  ChooseSourceFolder("Parts");
  // The folder comes back with a trailing "/", and the box's tooltip carries the full path.
  EXPECT_EQ(sPath->text().toStdString(), AppDir() + "Parts/");
  EXPECT_EQ(sPath->toolTip(), sPath->text());
  ASSERT_TRUE(file1->isVisible());
  ASSERT_EQ(file1->count(), 45);

  SelectAllSourceFiles();
  // The program's selection flags follow the list, so all 45 are set.
  EXPECT_EQ(
      std::count(program.Input.SourceList.Selected.begin(), program.Input.SourceList.Selected.end(), true),
      45);
  ui.ExpectQuestion("Material requested by panel was not found in Sheet Stock library.", MsgResult::Yes);
  QTest::mouseClick(Control<QPushButton>(Input(), "AddFile"), Qt::LeftButton);
  ASSERT_EQ(FilledRows(), 45);
  // The grid has a row for every row of the table, filled or not, and takes its text from the
  // program, as row 45's file name shows.
  EXPECT_EQ(WorkList()->Model()->rowCount(), program.PList.MaxRows());
  EXPECT_EQ(WorkList()
                ->Model()
                ->data(WorkList()->Model()->IndexOf(45, ColumnNumber(kColFileName)), Qt::DisplayRole)
                .toString(),
            QString::fromStdString(program.PList.CellText(45, kColFileName)));
  EXPECT_EQ(program.SSList.CellText(4, 2), "WHITEHARDBOARD6");
  EXPECT_TRUE(ProcessEnabled());

  // Ticks: one click unticks a row; Check/Uncheck over every row unticks or ticks them all.
  QTest::mouseClick(WorkList()->viewport(), Qt::LeftButton, {},
                    CheckPoint(WorkList(), 1, ColumnNumber(kColOk)));
  // "0" is the unticked value. Process stays enabled while other rows are still ticked.
  EXPECT_EQ(program.PList.CellText(1, kColOk), "0");
  EXPECT_TRUE(ProcessEnabled());
  // Row 1 is unticked and the rest are ticked. The first Check/Uncheck over all rows ticks them
  // all, the second unticks them all and disables Process, and the third ticks them again.
  WorkList()->selectAll();
  PopupOnWorkList("MnuCUC");
  EXPECT_EQ(program.PList.CellText(45, kColOk), "1");
  PopupOnWorkList("MnuCUC");
  EXPECT_EQ(program.PList.CellText(45, kColOk), "0");
  EXPECT_FALSE(ProcessEnabled());
  PopupOnWorkList("MnuCUC");
  EXPECT_TRUE(ProcessEnabled());

  // Two rows deleted through the popup.
  const std::string third = program.PList.CellText(3, kColFileName);
  // Rows 1 and 2 are selected across every column and deleted after a Yes. The rows below move up,
  // so the old third row becomes row 1 and 45 rows become 43.
  WorkList()->selectionModel()->select(
      QItemSelection(WorkList()->Model()->IndexOf(1, 1), WorkList()->Model()->IndexOf(2, kWorkListCols)),
      QItemSelectionModel::ClearAndSelect);
  ui.ExpectQuestion("Delete selected entries in Process List?", MsgResult::Yes);
  PopupOnWorkList("MnuDel");
  EXPECT_EQ(FilledRows(), 43);
  EXPECT_EQ(program.PList.CellText(1, kColFileName), third);

  // The search marks the cell it finds yellow, and Cancel takes the mark away.
  const long row = 7;
  const std::string wanted = program.PList.CellText(row, kColFileName);
  program.PList.SetColumnWidth(kColFileName, 20);  // room right of the names
  FrmSearch* search = FrmSearch::Of(program, main.get());
  search->show();
  QTest::keyClicks(Control<QLineEdit>(search, "txtSearch"), QString::fromStdString(wanted));
  QTest::mouseClick(Control<QPushButton>(search, "cmdNext"), Qt::LeftButton);
  // The found cell becomes current without being selected, either in the grid or in the program's
  // table. The mark shows only in its painted colour: yellow (250, 250, 0) while found, and white
  // again after Cancel.
  EXPECT_EQ(WorkList()->currentIndex(), WorkList()->Model()->IndexOf(row, ColumnNumber(kColFileName)));
  EXPECT_FALSE(WorkList()->selectionModel()->isSelected(WorkList()->currentIndex()));
  EXPECT_EQ(program.PList.SelectionCount(), 0);
  EXPECT_FALSE(WorkList()->selectionModel()->hasSelection());
  EXPECT_EQ(PaintedColor(WorkList(), row, ColumnNumber(kColFileName)), QColor(250, 250, 0));
  QTest::mouseClick(Control<QPushButton>(search, "cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(PaintedColor(WorkList(), row, ColumnNumber(kColFileName)), QColor(255, 255, 255));

  // Process: the sheets are written, the nest list shows them, the viewer the drawing last built.
  Screenshot("input_before_run");
  QTest::mouseClick(Control<QPushButton>(Input(), "Proc"), Qt::LeftButton);
  // After Process only questions may have been asked. Any other message fails the test with its
  // title and text.
  for (const auto& message : ui.Messages()) {
    if (message.IsQuestion()) continue;
    ADD_FAILURE() << message.title << ": " << message.text;
  }
  ASSERT_FALSE(program.NestFiles.empty());
  // Each sheet written must exist on disk.
  for (const std::string& sheet : program.NestFiles) EXPECT_TRUE(fs::exists(sheet)) << sheet;
  auto* file2 = Control<QListWidget>(Input(), "File2");
  EXPECT_EQ(file2->count(), int(program.NestFiles.size()) + 1);  // and the composite
  // MatchFixedString compares without regard to case.
  EXPECT_FALSE(file2->findItems(QStringLiteral("CompNest.DXF"), Qt::MatchFixedString).isEmpty());
  // The viewer's window title is the program's viewer caption, and that caption is not empty.
  EXPECT_EQ(main->ViewerPlace()->windowTitle().toStdString(), program.ViewerCaption);
  EXPECT_FALSE(program.ViewerCaption.empty());
  EXPECT_TRUE(ProcessEnabled());
  Screenshot("input_after_run");
}

// The path is typed with no trailing separator and no Return. The drawing list fills as the text
// changes, and the added rows store the folder with "/" put on its end. No message of any kind may
// appear.
TEST_F(FileMgrTest, ASourceFolderTypedWithoutItsSeparatorShowsAndAddsItsDrawings) {
  auto* sPath = Control<QLineEdit>(Input(), "SPath");
  sPath->setFocus();
  QTest::keyClicks(sPath, QString::fromStdString(AppDir() + "Parts"));
  auto* file1 = Control<QListWidget>(Input(), "File1");
  ASSERT_TRUE(file1->isVisible());
  ASSERT_EQ(file1->count(), 45);
  SelectAllSourceFiles();  // a click on the first drawing shows it
  EXPECT_EQ(program.DXF1.DrawingFile(), AppDir() + "Parts/" + file1->item(0)->text().toStdString());
  QTest::mouseClick(Control<QPushButton>(Input(), "AddFile"), Qt::LeftButton);
  EXPECT_EQ(FilledRows(), 45);
  EXPECT_EQ(GetWorkListCell(program, 1, kColPath), AppDir() + "Parts/");
  for (const auto& message : ui.Messages()) ADD_FAILURE() << message.title << ": " << message.text;
}

// The caption that Pick records reads "Expand" before the first use and "Restore" after it.
// Expanded, the input window is as wide as the client area and the work list fills it from the
// top. Restored, the width comes back and the list sits below the Add button again.
TEST_F(FileMgrTest, TheWorkListExpandsToTheWholeMainWindowAndRestores) {
  QMdiSubWindow* place = main->InputWindowPlace();
  const int restoredWidth = place->width();
  QString caption;
  Input()->SetPopupRunner(Pick("MnuExp", nullptr, &caption));
  QTest::mouseClick(WorkList()->viewport(), Qt::RightButton, {}, CellCenter(WorkList(), 1, 2));
  EXPECT_EQ(caption, "Expand");
  EXPECT_EQ(place->width(), main->ClientArea()->viewport()->width());
  EXPECT_EQ(WorkList()->geometry().top(), 0);
  EXPECT_EQ(WorkList()->height(), Input()->height());
  Screenshot("input_work_list_expanded");

  Input()->SetPopupRunner(Pick("MnuExp", nullptr, &caption));
  QTest::mouseClick(WorkList()->viewport(), Qt::RightButton, {}, CellCenter(WorkList(), 1, 2));
  EXPECT_EQ(caption, "Restore");
  EXPECT_EQ(place->width(), restoredWidth);
  EXPECT_GT(WorkList()->geometry().top(), Control<QPushButton>(Input(), "AddFile")->geometry().bottom());
}

// A right-click on the settings grid expands the frame without any popup. At 96 dpi a pixel is 15
// twips, so 5900 twips is about 393 pixels and 4000 twips about 267, which the bounds of 380 and
// 280 bracket.
TEST_F(FileMgrTest, TheSettingsFrameExpandsOnARightClickAndRestoresOnTheNext) {
  GridView* settings = Input()->SettingsGrid();
  auto* frame = Control<QWidget>(Input(), "FrameSet");
  EXPECT_EQ(frame->property("title").toString(), "Tavo.CFG");
  const int frameHeight = frame->height();
  QTest::mouseClick(settings->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(frame->geometry().top(), 0);
  EXPECT_EQ(frame->height(), Input()->height());
  EXPECT_GT(main->InputWindowPlace()->width(), 380);  // 5900 twips
  EXPECT_TRUE(Control<QPushButton>(frame, "BtnLoadCfg")->isVisible());
  Screenshot("input_settings_expanded");
  QTest::mouseClick(settings->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(frame->height(), frameHeight);
  EXPECT_LT(main->InputWindowPlace()->width(), 280);  // 4000 twips
}

TEST_F(FileMgrTest, ASettingsTickKeepsItsCaptionAndAPathNameOpensTheFolderDialog) {
  GridView* settings = Input()->SettingsGrid();
  // The frame expanded, so every row is in view.
  QTest::mouseClick(settings->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  const long drop = settings::FindSettingRow(program, "Drop Cut");
  ASSERT_GT(drop, 0);
  // Tick captions carry a leading space. One click turns the value to 0 and the caption to " No",
  // and the grid shows that caption.
  ASSERT_EQ(program.Settings.CheckCaptionAt(drop, 2), " Yes");
  QTest::mouseClick(settings->viewport(), Qt::LeftButton, {}, CheckPoint(settings, drop, 2));
  EXPECT_EQ(program.Settings.CheckValueAt(drop, 2), 0);
  EXPECT_EQ(program.Settings.CheckCaptionAt(drop, 2), " No");
  EXPECT_EQ(settings->Model()->data(settings->Model()->IndexOf(drop, 2), Qt::DisplayRole).toString(), " No");

  // A double-click on the NEST PATH name opens the folder choice. The chosen folder is written
  // into the value column, and the nest list then shows its 45 drawings.
  const std::string folder = AppDir() + "Parts";
  const long nestPath = settings::FindSettingRow(program, "NEST PATH");
  ui.ExpectFolderChoice(folder, "Nested DXF");
  QTest::mouseDClick(settings->viewport(), Qt::LeftButton, {}, CellCenter(settings, nestPath, 1));
  EXPECT_EQ(program.Settings.CellText(nestPath, 2), folder);
  EXPECT_EQ(Control<QListWidget>(Input(), "File2")->count(), 45);  // the nest list shows that folder
}

TEST_F(FileMgrTest, EveryControlOfTheInputWindowStaysInsideItOnASmallScreen) {
  // Whether a control lies within the window's height (or wholly inside it), and whether a grid
  // scrolled to its end shows its last row.
  const auto placeOf = [this](QWidget* control) {
    // Control places are mapped into the input window's coordinates so they can be compared with
    // its height and its rectangle.
    return QRect(control->mapTo(Input(), QPoint()), control->size());
  };
  const auto withinHeight = [&](QWidget* control) {
    return placeOf(control).top() >= 0 && placeOf(control).bottom() < Input()->height();
  };
  const auto lastRowInView = [](GridView* grid) {
    // The grid is scrolled to the bottom first, and then the last row's rectangle must lie wholly
    // inside the viewport.
    grid->scrollToBottom();
    const QRect last = grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, 0));
    return grid->viewport()->rect().contains(last);
  };
  // One ordinary size and one far smaller than the window can take. At both, the window keeps at
  // least its minimum size hint and a client height above kResizeMinHeight twips, and the input
  // window takes the whole client height.
  for (const QSize size : {QSize(1024, 640), QSize(200, 150)}) {
    main->resize(size);
    QApplication::processEvents();
    EXPECT_GE(main->width(), main->minimumSizeHint().width());
    EXPECT_GT(commands::PixelsToTwips(main->ClientArea()->viewport()->height(), main->Dpi()),
              commands::kResizeMinHeight)
        << "the input window follows the window's height";
    EXPECT_EQ(main->InputWindowPlace()->height(), main->ClientArea()->viewport()->height());
    Screenshot(size.height() == 640 ? "input_1024x640" : "input_smallest");
    for (const char* name : {"SPath", "PBrwseS", "File1", "AddFile", "PList", "Proc", "File2", "FrameSet"}) {
      EXPECT_TRUE(withinHeight(Control(Input(), name)))
          << name << " at " << size.width() << "x" << size.height();
    }
    GridView* settings = Input()->SettingsGrid();
    EXPECT_TRUE(Input()->rect().contains(placeOf(settings))) << size.width();  // scroll bar included
    EXPECT_TRUE(lastRowInView(settings)) << size.width();
  }
}

// A configuration that does not load through "Load" leaves the earlier settings on show: the
// frame went on naming the failed file over them.
TEST_F(FileMgrTest, AfterAFailedLoadTheSettingsFrameNamesTheConfigurationShown) {
  // The second line lacks the comma that splits name from value in the other files. The load is
  // expected to fail with exactly one message.
  test_support::WriteText(AppDir() + "Broken.cfg", "Nest Name,other\r\nPerimeter Margin 4\r\n");
  auto* frame = Control<QWidget>(Input(), "FrameSet");
  ASSERT_EQ(frame->property("title").toString().toStdString(), "Tavo.CFG");
  std::string nameBox;
  // Instead of an operator's steps, the dialog function asks the settings code to load Broken.cfg
  // directly.
  ui.SetConfigFileDialog(
      [&] { EXPECT_TRUE(settings::LoadCfg_OK(program, nameBox, std::string("Broken.cfg"))); });
  QTest::mouseClick(Control<QPushButton>(Input(), "BtnLoadCfg"), Qt::LeftButton);
  EXPECT_EQ(ui.CountMessages("Configuration file could not be loaded"), 1u);
  // The nest name stays NEST although the file's first line names "other", and the frame keeps
  // naming Tavo.CFG. The settings on show are still the earlier ones.
  EXPECT_EQ(program.CurrentNestName, "NEST");
  EXPECT_EQ(frame->property("title").toString().toStdString(), "Tavo.CFG");
  Screenshot("input_after_failed_load");
}

// The source list's popup offers three items in this order. Expanding the list makes it take more
// than half the window and hides the settings frame, and restoring shows the frame again. The nest
// list's right-clicks expand and restore it in the same way, hiding and then showing the source
// path box.
TEST_F(FileMgrTest, TheDrawingListsExpandFromTheirRightClicks) {
  ChooseSourceFolder("Parts");
  auto* file1 = Control<QListWidget>(Input(), "File1");
  auto* frame = Control<QWidget>(Input(), "FrameSet");
  QStringList items;
  QString caption;
  Input()->SetPopupRunner(Pick("MnuExp", &items, &caption));
  QTest::mouseClick(file1->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(items, (QStringList{"MnuExp", "MnuDel", "MnuToProc"}));
  EXPECT_EQ(caption, "Expand");
  EXPECT_GT(file1->height(), Input()->height() / 2);
  EXPECT_FALSE(frame->isVisible());
  Input()->SetPopupRunner(Pick("MnuExp", nullptr, &caption));
  QTest::mouseClick(file1->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(caption, "Restore");
  EXPECT_LT(file1->height(), Input()->height() / 2);
  EXPECT_TRUE(frame->isVisible());

  auto* file2 = Control<QListWidget>(Input(), "File2");
  QTest::mouseClick(file2->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_GT(file2->height(), Input()->height() / 2);
  EXPECT_FALSE(Control<QWidget>(Input(), "SPath")->isVisible());
  QTest::mouseClick(file2->viewport(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_TRUE(Control<QWidget>(Input(), "SPath")->isVisible());
}

// Quantities 1 to 8 make every row distinct. In each grid, a click on row 3 and a Shift-click on
// row 6 select rows 3 to 6 of one column. Paste with "4" on the clipboard must fill those four
// rows, leave row 7 as it was, and raise no message.
TEST_F(FileMgrTest, PopupPasteFillsTheRowsSelectedTopDownWithWhatWasPasted) {
  program.PList.SetMaxRows(8);
  for (long row = 1; row <= 8; ++row) SetWorkListCell(program, row, kColQty, std::to_string(row));
  const struct {
    const char* grid;
    GridView* view;
    std::function<void(PopupRunner)> setRunner;
    long col;
    // Lambdas without captures convert to this plain function pointer, so each grid brings its own
    // way of reading a cell.
    std::string (*cell)(core::Program&, long, long);
  } grids[] = {
      {"work list", WorkList(), [this](PopupRunner r) { Input()->SetPopupRunner(std::move(r)); },
       ColumnNumber(kColQty),
       [](core::Program& p, long row, long col) { return GetWorkListCell(p, row, col); }},
      {"sheet stock", Stock()->SheetStock(), [this](PopupRunner r) { Stock()->SetPopupRunner(std::move(r)); },
       5, [](core::Program& p, long row, long col) { return p.SSList.CellText(row, col); }},
  };
  for (const auto& g : grids) {
    g.view->setFocus();
    QTest::mouseClick(g.view->viewport(), Qt::LeftButton, {}, CellCenter(g.view, 3, g.col));
    QTest::mouseClick(g.view->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCenter(g.view, 6, g.col));
    const std::string below = g.cell(program, 7, g.col);
    QApplication::clipboard()->setText("4");
    g.setRunner(Pick("MnuPaste"));
    QTest::mouseClick(g.view->viewport(), Qt::RightButton, {}, CellCenter(g.view, 6, g.col));
    for (long row = 3; row <= 6; ++row)
      EXPECT_EQ(g.cell(program, row, g.col), "4") << g.grid << " row " << row;
    EXPECT_EQ(g.cell(program, 7, g.col), below) << g.grid;
  }
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(FileMgrTest, ThePartInformationAndTheLayerListTakeTheNestListsPlaceWhenAsked) {
  auto* file2 = Control<QListWidget>(Input(), "File2");
  auto* partSpec = Control<QListWidget>(Input(), "PartSpec");
  auto* layerList = Control<QListWidget>(Input(), "LayerList");
  // A list counts as in front when the widget found at the nest list's centre belongs to it.
  const QPoint place = file2->geometry().center();
  const auto inFront = [&](QWidget* list) { return list->isAncestorOf(Input()->childAt(place)); };
  EXPECT_TRUE(inFront(file2));

  program.PartSpec.Lines = {"Qty, 1", "File Name, B1_Door.dxf"};
  program.PartSpec.BringToFront = true;
  // Notify brings the part information forward with its two lines, and the window clears
  // BringToFront afterwards.
  program.Notify(core::Change::PartSpec);
  EXPECT_TRUE(inFront(partSpec));
  EXPECT_EQ(partSpec->count(), 2);
  EXPECT_FALSE(program.PartSpec.BringToFront);

  program.LayerList = {"0", "BORDER19"};
  program.LayerListShown = true;
  // Showing the layer list puts it in front. Hiding it again leaves the nest list in front, not
  // the part information shown earlier.
  program.Notify(core::Change::LayerList);
  EXPECT_TRUE(inFront(layerList));
  EXPECT_EQ(layerList->count(), 2);
  program.LayerListShown = false;
  program.Notify(core::Change::LayerList);
  EXPECT_FALSE(layerList->isVisible());
  EXPECT_TRUE(inFront(file2));  // the part information went to the back
}

}  // namespace
}  // namespace tv::gui::testing
