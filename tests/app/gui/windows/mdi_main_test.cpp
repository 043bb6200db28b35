// The main window on a started program: its title, the child windows placed from twips, the
// status panels, every menu item and toolbar button by name with its effect or its disabled
// state, the shortcuts (not from a text box using the same keys), the popup menu with Copy and
// Paste, the shut-down on every way of closing, and the layer-list toggle.
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>

#include "commands/main_layout.h"
#include "gui/windows/file_mgr.h"
#include "support/ini.h"
#include "testing/modal_answerer.h"
#include "testing/qt_offscreen.h"
#include "window_fixture.h"

namespace tv::gui {

// Notes, as the splash and the main window appear, what else was up at that moment.
class ShowRecorder : public QObject {
 public:
  // The filter is installed on the application, so it sees the Show event of every object in the
  // program.
  ShowRecorder() { qApp->installEventFilter(this); }
  // Set when the splash appears while a main window is already visible.
  bool splashShownOverFrame = false;
  // Set when the main window appears while its splash child is still visible.
  bool frameShownOverSplash = false;
  // Set when the main window appears before its input window exists.
  bool frameShownWithoutInputWindow = false;
  // Counts the Show events of main windows.
  int framesShown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only Show events are looked at, and returning false lets every event go on to its target.
    if (event->type() != QEvent::Show) return false;
    if (watched->objectName() == QLatin1String("frmAbout")) {
      // |= keeps a flag true once any Show has set it.
      for (QWidget* top : QApplication::topLevelWidgets())
        splashShownOverFrame |= qobject_cast<MdiMain*>(top) != nullptr && top->isVisible();
    } else if (auto* frame = qobject_cast<MdiMain*>(watched)) {
      ++framesShown;
      auto* splash = frame->findChild<QWidget*>(QStringLiteral("frmAbout"));
      frameShownOverSplash |= splash != nullptr && splash->isVisible();
      frameShownWithoutInputWindow |= frame->InputWindow() == nullptr;
    }
    return false;
  }
};

// Each private slot makes its own StartedWindow, a started program and main window in a folder of
// its own. The cases therefore share nothing but the application.
class MdiMainTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { test_support::UseOffscreenQtWhenUnset(); }

 private slots:
  void startUpPlacesTheChildWindowsByTwips();
  void theFrameAppearsWithTheInputWindowOnceTheSplashHasGone();
  void resizeRefitsHeightsOnly();
  void statusPanelsByKey();
  void menuItemsAndToolbarButtonsByName();
  void mouseModeFromMenuAndToolbar();
  void sheetStockClearAsksFirst();
  void popupItemsSetRequestsAndCopyPasteUseTheFocusedGrid();
  void shortcutsFireButNotFromATextBoxUsingTheKeys();
  void childWindowsCannotBeClosed();
  void everyWayOfClosingSavesTheSame_data();
  void everyWayOfClosingSavesTheSame();
  void aSecondProgramOnTheFolderIsRefusedAndTheFirstKeepsItsEdits();
};

void MdiMainTest::startUpPlacesTheChildWindowsByTwips() {
  StartedWindow w;
  QVERIFY(w.started);
  QCOMPARE(w.window->windowTitle(), QStringLiteral("Tavolin  -  Automatic Panel Nesting"));
  QCOMPARE(w.window->InputWindowPlace()->windowTitle(), QStringLiteral("Input Selection"));
  QCOMPARE(w.window->StockWindowPlace()->windowTitle(), QStringLiteral("Material"));

  // The input window is 4000 twips wide at the left and full height. The material window is 3600
  // twips high, to its right. The viewer fills what is left below. At 96 dpi a pixel is 15 twips,
  // so 4000 twips rounds from 266.7 to 267 pixels and 3600 twips gives 240.
  const double dpi = w.window->Dpi();
  const QSize client = w.window->ClientArea()->viewport()->size();
  const long clientHeight = commands::PixelsToTwips(client.height(), dpi);
  const long clientWidth = commands::PixelsToTwips(client.width(), dpi);
  const auto px = [dpi](long twips) { return commands::TwipsToPixels(twips, dpi); };
  QCOMPARE(w.window->InputWindowPlace()->geometry(), QRect(0, 0, px(4000), px(clientHeight)));
  QCOMPARE(w.window->StockWindowPlace()->geometry(), QRect(px(4000), 0, px(clientWidth - 4000), px(3600)));
  QCOMPARE(w.window->ViewerPlace()->geometry(),
           QRect(px(4000), px(3600), px(clientWidth - 4000), px(clientHeight - 3600)));
  if (dpi == 96) {
    QCOMPARE(w.window->InputWindowPlace()->width(), 267);
    QCOMPARE(w.window->ViewerPlace()->y(), 240);
  }
  // RightPaneWidth holds the right pane's width in twips: the client width less the input window's
  // 4000.
  QCOMPARE(w.program.RightPaneWidth, clientWidth - 4000);

  // What the start-up did to the program folder and the program.
  QVERIFY(fs::is_directory(w.Path("TMP")));
  // Start-up makes TMP and NestTmp in the program folder, takes that folder as AppDir, names the
  // settings frame Tavo.CFG and starts the batch timer at one second.
  QVERIFY(fs::is_directory(w.Path("NestTmp")));
  QCOMPARE(QString::fromStdString(w.program.AppDir), QString::fromStdString(w.folder.Path()));
  QCOMPARE(QString::fromStdString(w.program.FrameSetCaption), QStringLiteral("Tavo.CFG"));
  QVERIFY(w.window->BatchTimer()->isActive());
  QCOMPARE(w.window->BatchTimer()->interval(), 1000);
  // Pictures are saved only when the screenshots variable names a folder.
  if (qEnvironmentVariableIsSet("TAVOLIN_SCREENSHOTS")) {
    QTest::qWait(100);  // the toolbar's layout follows its new buttons on the next events
    w.window->grab().save(qEnvironmentVariable("TAVOLIN_SCREENSHOTS") + QStringLiteral("/startup.png"));
  }
}

void MdiMainTest::theFrameAppearsWithTheInputWindowOnceTheSplashHasGone() {
  // The recorder is made before the window, so it sees every Show from the very first.
  ShowRecorder shown;
  StartedWindow w;
  QVERIFY(w.started);
  QCOMPARE(shown.framesShown, 1);
  QVERIFY(!shown.splashShownOverFrame);
  QVERIFY(!shown.frameShownOverSplash);
  QVERIFY(!shown.frameShownWithoutInputWindow);
  QVERIFY(w.window->isVisible());
}

void MdiMainTest::resizeRefitsHeightsOnly() {
  StartedWindow w;
  QVERIFY(w.started);
  const QRect stock = w.window->StockWindowPlace()->geometry();
  const QRect viewer = w.window->ViewerPlace()->geometry();
  // The window grows 100 pixels wider and 120 taller, and QTRY_COMPARE keeps processing events
  // until the input window has followed the new height. The material window and the viewer's width
  // and top stay as they were; only the viewer grows taller.
  w.window->resize(w.window->width() + 100, w.window->height() + 120);
  QTRY_COMPARE(w.window->InputWindowPlace()->height(), w.window->ClientArea()->viewport()->height());
  QCOMPARE(w.window->StockWindowPlace()->geometry(), stock);
  QCOMPARE(w.window->ViewerPlace()->width(), viewer.width());
  QCOMPARE(w.window->ViewerPlace()->y(), viewer.y());
  QVERIFY(w.window->ViewerPlace()->height() > viewer.height());
}

void MdiMainTest::statusPanelsByKey() {
  StartedWindow w;
  QVERIFY(w.started);
  auto* bar = w.window->statusBar();
  QCOMPARE(bar->objectName(), QStringLiteral("SB"));
  // Panels are found by object name, each with the text it starts with.
  const struct {
    const char* key;
    const char* text;
  } panels[] = {
      {"Panel1", "Tavolin"}, {"Progress", ""}, {"ZoomState", "Zoom Window "}, {"X", "X:"}, {"Y", "Y:"}};
  for (const auto& panel : panels) {
    auto* label = bar->findChild<QLabel*>(QString::fromUtf8(panel.key));
    QVERIFY2(label != nullptr, panel.key);
    QCOMPARE(label->text(), QString::fromUtf8(panel.text));
  }
  QVERIFY(bar->findChild<QLabel*>(QStringLiteral("ZoomPct"))->text().startsWith(QStringLiteral("Spot Zoom")));
  // SetStatus sets the text exactly, trailing space included.
  w.ui.SetStatus(core::StatusPanel::Progress, "*** Loading Parts...*** ");
  QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("Progress"))->text(),
           QStringLiteral("*** Loading Parts...*** "));
}

void MdiMainTest::menuItemsAndToolbarButtonsByName() {
  StartedWindow w;
  QVERIFY(w.started);
  // Command finds an action by its object name, so menu items and toolbar buttons are checked the
  // same way. Each is compared for its caption with the & mnemonic, its shortcut and its enabled
  // state.
  const struct {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool enabled;  // windows that are built elsewhere and not here yet stay disabled
  } items[] = {
      {"mFOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O), true},
      {"mfLoadProc", "&Load Work List", QKeySequence(Qt::CTRL | Qt::Key_L), true},
      {"mfSaveProc", "&Save Work List", QKeySequence(Qt::CTRL | Qt::Key_S), true},
      {"mfImpProcList", "Import &Work List ", QKeySequence(Qt::CTRL | Qt::Key_W), true},
      {"mfMatDscr", "Import Material Descr. From &Nest", QKeySequence(Qt::CTRL | Qt::Key_N), true},
      {"mFSaveAsNewDXF", "Save &DXF as...", QKeySequence(Qt::CTRL | Qt::Key_D), true},
      {"mFPrtMPL", "Print &Material Pull List", QKeySequence(Qt::CTRL | Qt::Key_M), true},
      {"mFPrintExtents", "Print &Extents", QKeySequence(Qt::CTRL | Qt::Key_E), true},
      {"mFPrintCurrentView", "Print &Current View", QKeySequence(), true},
      {"mfPAN", "Print &All Nests", QKeySequence(Qt::CTRL | Qt::Key_A), true},
      {"mFClose", "Exit", QKeySequence(), true},
      {"mELayers", "Layers...", QKeySequence(), true},
      {"mEOptions", "Options...", QKeySequence(), true},
      {"mESSClear", "Sheet Stock Clear", QKeySequence(), true},
      {"SrchWL", "Search Worklist", QKeySequence(), true},
      {"mVZoomExtents", "Zoom Extents", QKeySequence(), true},
      {"mVZoomPrevious", "Zoom Previous", QKeySequence(), true},
      {"mVZoomFunction", "Zoom Function", QKeySequence(), true},
      {"mVZFunction(0)", "Window", QKeySequence(), true},
      {"mVZFunction(1)", "On The Spot Zoom", QKeySequence(), true},
      {"mVZFunction(2)", "Pan", QKeySequence(), true},
      {"VfyDXF", "Verify DXFs in Worklist", QKeySequence(), true},
      {"mHAbout", "About", QKeySequence(), true},
      {"mHOLHelp", "Online Help", QKeySequence(), true},
  };
  for (const auto& item : items) {
    QAction* action = w.window->Command(QString::fromUtf8(item.name));
    QVERIFY2(action != nullptr, item.name);
    QCOMPARE(action->text(), QString::fromUtf8(item.caption));
    QCOMPARE(action->shortcut(), item.shortcut);
    QVERIFY2(action->isEnabled() == item.enabled, item.name);
  }
  const QStringList menus = {QStringLiteral("&File"), QStringLiteral("Edit"), QStringLiteral("&View"),
                             QStringLiteral("Tools"), QStringLiteral("Help")};
  QStringList shown;
  // The menu bar's top-level captions, in order.
  for (QAction* menu : w.window->menuBar()->actions()) shown << menu->text();
  QCOMPARE(shown, menus);

  // The toolbar: 15 buttons in order, separators included, with their tips.
  auto* toolbar = w.window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  QVERIFY(toolbar != nullptr);
  QStringList keys;
  // Separators are actions with object names too, so all 15 entries are listed.
  for (QAction* action : toolbar->actions()) keys << action->objectName();
  QCOMPARE(keys, (QStringList{"btnSep1", "btnPrint", "btnOpen", "btnSep2", "btnZoomPrevious",
                              "btnZoomExtents", "btnSep3", "btnKeyZoom", "btnKeyStatzoom", "btnPan",
                              "btnSep4", "btnSep5", "btnLayers", "btnSep6", "btnHelp"}));
  QCOMPARE(w.window->Command(QStringLiteral("btnPrint"))->toolTip(),
           QStringLiteral("Print the current view, fit to page"));
  QCOMPARE(w.window->Command(QStringLiteral("btnKeyStatzoom"))->toolTip(),
           QStringLiteral("Stationary zoom. Click the left and right buttons to zoom in and out"));
  // Every real button, separators aside, is enabled and has an icon.
  for (const char* key : {"btnPrint", "btnOpen", "btnZoomPrevious", "btnZoomExtents", "btnKeyZoom",
                          "btnKeyStatzoom", "btnPan", "btnLayers", "btnHelp"}) {
    QAction* button = w.window->Command(QString::fromUtf8(key));
    QVERIFY2(button->isEnabled() && !button->icon().isNull(), key);
  }

  // A command made unavailable is disabled until it is made available again.
  w.window->SetCommandAvailable(QStringLiteral("mEOptions"), false);
  QVERIFY(!w.window->Command(QStringLiteral("mEOptions"))->isEnabled());
  w.window->SetCommandAvailable(QStringLiteral("mEOptions"), true);
  QVERIFY(w.window->Command(QStringLiteral("mEOptions"))->isEnabled());

  // Items that only call the logic: the layer list, the zoom commands, the work-list dialogs.
  QVERIFY(!w.program.LayerListShown);
  // The Layers menu item and the toolbar button switch the same flag, each trigger turning it
  // over.
  w.window->Command(QStringLiteral("mELayers"))->trigger();
  QVERIFY(w.program.LayerListShown);
  w.window->Command(QStringLiteral("btnLayers"))->trigger();
  QVERIFY(!w.program.LayerListShown);
  w.window->Command(QStringLiteral("mVZoomExtents"))->trigger();
  w.window->Command(QStringLiteral("btnZoomPrevious"))->trigger();

  ModalAnswerer answerer;
  const struct {
    const char* name;
    const char* title;
  } dialogs[] = {{"mfLoadProc", "Load Process List"}, {"btnOpen", "Load Process List"},
                 {"mfSaveProc", "Save Process List"}, {"mfImpProcList", "Import Worklist to Process"},
                 {"mFOpen", "Open DXF File"},         {"mFSaveAsNewDXF", "Save DXF File As..."}};
  // Help > About: the About box, modal, with its OK button; the splash is gone by now.
  QVERIFY(w.window->findChildren<QDialog*>(QStringLiteral("frmAbout")).isEmpty() ||
          !w.window->findChild<QDialog*>(QStringLiteral("frmAbout"))->isVisible());
  // The splash and the About box share the object name frmAbout, so the splash must already be
  // hidden. QTRY_VERIFY then processes events until the callback has seen the OK button and
  // rejected the box.
  bool okShown = false;
  answerer.ExpectDialog(QStringLiteral("frmAbout"), [&okShown](QDialog* d) {
    okShown = d->findChild<QWidget*>(QStringLiteral("cmdOK"))->isVisible();
    d->reject();
    return true;
  });
  w.window->Command(QStringLiteral("mHAbout"))->trigger();
  QTRY_VERIFY(okShown);
  // Each of these commands opens a file dialog with its own title. btnOpen opens the same Load
  // Process List dialog as its menu item, and every dialog is rejected at once.
  for (const auto& dialog : dialogs) {
    QString title;
    answerer.ExpectDialog(QStringLiteral("FileDialog"), [&title](QDialog* d) {
      title = d->windowTitle();
      d->reject();
      return true;
    });
    w.window->Command(QString::fromUtf8(dialog.name))->trigger();
    QCOMPARE(title, QString::fromUtf8(dialog.title));
  }
  QVERIFY2(answerer.Unexpected().isEmpty(), qPrintable(answerer.Unexpected().join('\n')));
  QCOMPARE(answerer.Pending(), 0);
}

void MdiMainTest::mouseModeFromMenuAndToolbar() {
  StartedWindow w;
  QVERIFY(w.started);
  auto* zoomState = w.window->statusBar()->findChild<QLabel*>(QStringLiteral("ZoomState"));
  // Pan from the menu and the spot zoom from the toolbar share one checked state, so choosing one
  // unchecks the other. Both change the status text and the viewer's zoom function.
  w.window->Command(QStringLiteral("mVZFunction(2)"))->trigger();
  QCOMPARE(zoomState->text(), QStringLiteral("Pan "));
  QVERIFY(w.window->Command(QStringLiteral("btnPan"))->isChecked());
  QCOMPARE(w.program.DXF1.ZoomFunction(), 2);
  w.window->Command(QStringLiteral("btnKeyStatzoom"))->trigger();
  QCOMPARE(zoomState->text(), QStringLiteral("Zoom Spot "));
  QVERIFY(w.window->Command(QStringLiteral("mVZFunction(1)"))->isChecked());
  QVERIFY(!w.window->Command(QStringLiteral("mVZFunction(2)"))->isChecked());
  // Without an active child window in the active program nothing changes.
  w.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
  // With no active child window the mode must not change. If clearing the active child does not
  // take effect, the check is skipped.
  w.window->ClientArea()->setActiveSubWindow(nullptr);
  if (w.window->ClientArea()->activeSubWindow() == nullptr) {
    w.window->mVZFunction_Click(0);
    QCOMPARE(zoomState->text(), QStringLiteral("Zoom Spot "));
    QCOMPARE(w.program.DXF1.ZoomFunction(), 1);
  }
}

void MdiMainTest::sheetStockClearAsksFirst() {
  StartedWindow w;
  QVERIFY(w.started);
  // No leaves the first material in place and Yes clears it. The first box's record shows its
  // title and its two-line text.
  const std::string material = w.program.SSList.CellText(1, 2);
  QVERIFY(!material.empty());
  ModalAnswerer answerer;
  answerer.ExpectBox(QStringLiteral("This will clear all entries"), QMessageBox::No);
  w.window->Command(QStringLiteral("mESSClear"))->trigger();
  QCOMPARE(w.program.SSList.CellText(1, 2), material);
  answerer.ExpectBox(QStringLiteral("Do you want to continue?"), QMessageBox::Yes);
  w.window->Command(QStringLiteral("mESSClear"))->trigger();
  QCOMPARE(w.program.SSList.CellText(1, 2), std::string());
  QCOMPARE(
      answerer.Answered().front(),
      QStringLiteral("Deleting Sheet Stock Material|This will clear all entries in the Sheet Stock Materials "
                     "list.\nDo you want to continue?"));
  QVERIFY(answerer.Unexpected().isEmpty());
}

void MdiMainTest::popupItemsSetRequestsAndCopyPasteUseTheFocusedGrid() {
  StartedWindow w;
  QVERIFY(w.started);
  QMenu* popup = w.window->PopupMenu();
  QCOMPARE(popup->objectName(), QStringLiteral("PopMnu"));
  QStringList names;
  for (QAction* action : popup->actions()) names << action->objectName();
  // Popup items listed by object name, separator included.
  QCOMPARE(names, (QStringList{"MnuExp", "MnuDel", "MnuToProc", "MnuCUC", "MnuClrProc", "PopSep", "MnuCopy",
                               "MnuPaste"}));
  // Pointers to the program's bool members let one loop check that each item turns its own request
  // from false to true.
  const struct {
    const char* name;
    bool core::Program::*flag;
  } flags[] = {{"MnuExp", &core::Program::PopupExpandRequested},
               {"MnuDel", &core::Program::PopupDeleteRequested},
               {"MnuToProc", &core::Program::PopupToWorkListRequested},
               {"MnuCUC", &core::Program::PopupCheckUncheckRequested},
               {"MnuClrProc", &core::Program::PopupClearWorkListRequested}};
  for (const auto& f : flags) {
    QVERIFY(!(w.program.*f.flag));
    w.window->Command(QString::fromUtf8(f.name))->trigger();
    QVERIFY2(w.program.*f.flag, f.name);
  }

  // With FocusedGrid set to 2, Copy and Paste act on the sheet stock, as the cells read here show.
  // Copy puts the active cell's text on the clipboard, which is compared trimmed.
  w.program.FocusedGrid = 2;
  w.program.SSList.ClearSelection();
  w.program.SSList.SetActiveCell(1, 2);
  const std::string material = w.program.SSList.CellText(1, 2);
  w.window->Command(QStringLiteral("MnuCopy"))->trigger();
  QCOMPARE(QApplication::clipboard()->text().trimmed(), QString::fromStdString(material));
  const long rows = w.program.SSList.MaxRows();
  // Pasted text is trimmed, so "  BIRCH 18  " goes in as "BIRCH 18". After a paste on the
  // second-to-last row, the last row holds it too.
  w.program.SSList.SetActiveCell(rows - 1, 2);
  QApplication::clipboard()->setText(QStringLiteral("  BIRCH 18  "));
  w.window->Command(QStringLiteral("MnuPaste"))->trigger();
  QCOMPARE(w.program.SSList.CellText(rows - 1, 2), std::string("BIRCH 18"));
  QCOMPARE(w.program.SSList.CellText(rows, 2), std::string("BIRCH 18"));
}

void MdiMainTest::shortcutsFireButNotFromATextBoxUsingTheKeys() {
  StartedWindow w;
  QVERIFY(w.started);
  w.window->activateWindow();
  // Ctrl+A is the shortcut of Print All Nests, and the count shows whether it fired.
  int printAll = 0;
  QAction* pan = w.window->Command(QStringLiteral("mfPAN"));
  w.window->SetCommandAvailable(QStringLiteral("mfPAN"), true);
  connect(pan, &QAction::triggered, [&printAll] { ++printAll; });

  // A line edit with the keyboard keeps Ctrl+A to itself: its text is selected and the command
  // does not run.
  auto* box = new QLineEdit(QStringLiteral("some text"), w.window->InputWindow());
  box->show();
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(printAll, 0);
  QCOMPARE(box->selectedText(), QStringLiteral("some text"));

  // A grid selects all with the same keys.
  auto* grid = new QTableWidget(3, 3, w.window->InputWindow());
  grid->show();
  grid->setFocus();
  QTRY_VERIFY(grid->hasFocus());
  QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(printAll, 0);
  // A grid with the keyboard also keeps Ctrl+A: some cells are selected and the command does not
  // run.
  QCOMPARE(grid->selectedItems().size() + grid->selectionModel()->selectedIndexes().size() > 0, true);

  // From the client area the shortcut reaches the command exactly once.
  w.window->ClientArea()->setFocus();
  QTest::keyClick(w.window->ClientArea(), Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(printAll, 1);

  ModalAnswerer answerer;
  QString title;
  answerer.ExpectDialog(QStringLiteral("FileDialog"), [&title](QDialog* d) {
    title = d->windowTitle();
    d->reject();
    return true;
  });
  // Ctrl+L from the client area opens the Load Process List file dialog.
  QTest::keyClick(w.window->ClientArea(), Qt::Key_L, Qt::ControlModifier);
  QCOMPARE(title, QStringLiteral("Load Process List"));
}

void MdiMainTest::childWindowsCannotBeClosed() {
  StartedWindow w;
  QVERIFY(w.started);
  for (QMdiSubWindow* place :
       {w.window->InputWindowPlace(), w.window->StockWindowPlace(), w.window->ViewerPlace()}) {
    // A child window has no close button and no Close item in its system menu, and close() leaves
    // it visible.
    QVERIFY(!(place->windowFlags() & Qt::WindowCloseButtonHint));
    for (QAction* action : place->systemMenu()->actions())
      QVERIFY(!action->text().contains(QStringLiteral("Close")));
    place->close();
    QVERIFY(place->isVisible());
  }
}

// One row for each way of closing; the test below runs once per row.
void MdiMainTest::everyWayOfClosingSavesTheSame_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("File > Exit") << QStringLiteral("exit");
  QTest::newRow("close box") << QStringLiteral("close");
  QTest::newRow("session ends") << QStringLiteral("session");
}

void MdiMainTest::everyWayOfClosingSavesTheSame() {
  QFETCH(QString, how);
  StartedWindow w;
  QVERIFY(w.started);
  // The stock edit and a configuration name other than Tavo.CFG let what is saved be told apart
  // from the start-up files.
  w.program.SSList.SetCellText(3, 2, "BIRCH PLY 18");
  w.program.FrameSetCaption = "Shop.CFG";
  ModalAnswerer answerer;
  if (how == QLatin1String("exit")) {
    w.window->Command(QStringLiteral("mFClose"))->trigger();
  } else if (how == QLatin1String("close")) {
    w.window->close();
  } else {
    w.window->EndSession();
  }
  // Whichever way the closing began, ShutDown succeeds, the window is hidden and the batch timer
  // stops. The stock goes to Mat.dat, the settings go to the file named by the frame caption, and
  // the ini remembers that name.
  QVERIFY(w.window->ShutDown());
  QVERIFY(!w.window->isVisible());
  QVERIFY(!w.window->BatchTimer()->isActive());
  QVERIFY(test_support::ReadText(w.Path("Mat.dat")).find("BIRCH PLY 18") != std::string::npos);
  QVERIFY(test_support::ReadText(w.Path("Shop.CFG")).find("Nest Name,NEST") != std::string::npos);
  QCOMPARE(QString::fromStdString(support::ReadIni(w.program, "Config", "CfgFile")),
           QStringLiteral("Shop.CFG"));
  // Never asks.
  QVERIFY(answerer.Unexpected().isEmpty());
}

void MdiMainTest::aSecondProgramOnTheFolderIsRefusedAndTheFirstKeepsItsEdits() {
  StartedWindow first;
  QVERIFY(first.started);
  QtUi ui;
  // A second program and main window share the first one's registry folder and are started on the
  // same program folder.
  core::Program program(ui);
  program.RegistryFolder = first.program.RegistryFolder;
  MdiMain second(program);
  ui.SetMainWindow(&second);
  ui.SetSplashCloser([&second] { second.CloseSplash(); });
  ModalAnswerer answerer;
  answerer.ExpectBox(QStringLiteral("already running"), QMessageBox::Ok);
  // When pictures are asked for, this timer polls every 2 ms while Start's box is open, saves one
  // picture of it and stops.
  QTimer look;  // the box as the operator sees it, when pictures are asked for
  connect(&look, &QTimer::timeout, [&look] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->grab().save(qEnvironmentVariable("TAVOLIN_SCREENSHOTS") + QStringLiteral("/already-running.png"));
      look.stop();
    }
  });
  if (qEnvironmentVariableIsSet("TAVOLIN_SCREENSHOTS")) look.start(2);
  // Start refuses: it returns false after one "already running" box whose text names the folder,
  // and the second window never shows.
  QVERIFY(!second.Start(first.Path("tavolin")));
  QCOMPARE(answerer.Pending(), 0);
  QVERIFY(!second.isVisible());
  QVERIFY(answerer.Answered().front().contains(QString::fromStdString(first.folder.Path())));

  // The first one's edit, then both end: the first one's last, as the operator would.
  first.program.SSList.UserEditText(1, 5, "5");
  first.window->Command(QStringLiteral("mFClose"))->trigger();
  QVERIFY(first.window->ShutDown());
  second.close();
  QVERIFY(!second.ShutDown());
  // The first program's edit must be in Mat.dat after both shut down, and the second, never
  // started, returns false from ShutDown. The record holds "cell", row 1, column 5 and value 5,
  // separated by tabs.
  QVERIFY(test_support::ReadText(first.Path("Mat.dat")).find("cell\t1\t5\t5\n") != std::string::npos);
  QVERIFY2(answerer.Unexpected().isEmpty(), qPrintable(answerer.Unexpected().join('\n')));
}

}  // namespace tv::gui

// QTEST_MAIN builds the application, calls initMain first and runs every private slot. The moc
// include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(tv::gui::MdiMainTest)
#include "mdi_main_test.moc"
