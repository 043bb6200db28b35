// The main window's menu bar, toolbar, status bar and popup menu. Every item carries its name as
// its object name, so the program and its tests find it by name.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include "about/about.h"
#include "commands/main_commands.h"
#include "gui/dialogs/frm_about.h"
#include "gui/dialogs/frm_options.h"
#include "gui/dialogs/frm_search.h"
#include "gui/printing/printing_commands.h"
#include "gui/windows/mdi_main.h"
#include "gui/windows/toolbar_icons.h"
#include "viewer/viewer_procedures.h"
#include "worklist/worklist_files.h"

namespace tv::gui {

// Builds one command, owned by the main window, whose object name is the key Command() and the
// name lists elsewhere look it up by. The caption and name are copied into QStrings at once, so
// callers may pass temporary strings. An empty shortcut leaves the action without one, and a null
// menu returns the action unattached.
QAction* MdiMain::AddCommand(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                             std::function<void()> run) {
  auto* action = new QAction(QString::fromUtf8(caption), this);
  action->setObjectName(QString::fromUtf8(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  // The function is moved into the lambda, so each action keeps its own copy, and every trigger
  // goes through RunCommand instead of calling it directly, so all menu and popup commands share
  // that wrapper.
  connect(action, &QAction::triggered, this, [this, run = std::move(run)] { RunCommand(run); });
  if (menu != nullptr) menu->addAction(action);
  return action;
}

void MdiMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto* mFile = bar->addMenu(QStringLiteral("&File"));
  mFile->setObjectName(QStringLiteral("mFile"));
  // Open and Save DXF as are both handed lastDrawingName_, so the two commands work from the same
  // remembered drawing name.
  AddCommand(mFile, "mFOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O),
             [this] { commands::OpenDrawing(program_, lastDrawingName_); });
  mFile->addSeparator();
  AddCommand(mFile, "mfLoadProc", "&Load Work List", QKeySequence(Qt::CTRL | Qt::Key_L),
             [this] { worklist::LoadWorkList(program_); });
  AddCommand(mFile, "mfSaveProc", "&Save Work List", QKeySequence(Qt::CTRL | Qt::Key_S),
             [this] { worklist::SaveWorkList(program_); });
  mFile->addSeparator();
  AddCommand(mFile, "mfImpProcList", "Import &Work List ", QKeySequence(Qt::CTRL | Qt::Key_W),
             [this] { worklist::ImportWorkList(program_); });
  AddCommand(mFile, "mfMatDscr", "Import Material Descr. From &Nest", QKeySequence(Qt::CTRL | Qt::Key_N),
             [this] { worklist::ImportMaterialDescrFromNest(program_); });
  AddCommand(mFile, "mFSaveAsNewDXF", "Save &DXF as...", QKeySequence(Qt::CTRL | Qt::Key_D),
             [this] { commands::SaveDrawingAs(program_, lastDrawingName_); });
  mFile->addSeparator();
  // The print lambdas dereference printing_ only when triggered, so it must be set before any
  // print command can fire; BuildMenus itself does not need it.
  AddCommand(mFile, "mFPrtMPL", "Print &Material Pull List", QKeySequence(Qt::CTRL | Qt::Key_M),
             [this] { printing_->mFPrtMPL_Click(); });
  mFile->addSeparator();
  AddCommand(mFile, "mFPrintExtents", "Print &Extents", QKeySequence(Qt::CTRL | Qt::Key_E),
             [this] { printing_->mFPrintExtents_Click(); });
  AddCommand(mFile, "mFPrintCurrentView", "Print &Current View", {},
             [this] { printing_->mFPrintCurrentView_Click(); });
  AddCommand(mFile, "mfPAN", "Print &All Nests", QKeySequence(Qt::CTRL | Qt::Key_A),
             [this] { printing_->mfPAN_Click(); });
  mFile->addSeparator();
  // Exit only calls close(), so it takes the same path through closeEvent as every other way of
  // closing the window.
  AddCommand(mFile, "mFClose", "Exit", {}, [this] { close(); });

  auto* mEdit = bar->addMenu(QStringLiteral("Edit"));
  mEdit->setObjectName(QStringLiteral("mEdit"));
  AddCommand(mEdit, "mELayers", "Layers...", {}, [this] { mELayers_Click(); });
  AddCommand(mEdit, "mEOptions", "Options...", {}, [this] {
    // Made anew for each use, as it opens with the view's current options.
    FrmOptions dialog(program_, this);
    dialog.exec();
  });
  AddCommand(mEdit, "mESSClear", "Sheet Stock Clear", {}, [this] { commands::SheetStockClear(program_); });
  AddCommand(mEdit, "SrchWL", "Search Worklist", {}, [this] { FrmSearch::ShowModal(program_, this); });

  auto* mView = bar->addMenu(QStringLiteral("&View"));
  mView->setObjectName(QStringLiteral("mView"));
  AddCommand(mView, "mVZoomExtents", "Zoom Extents", {}, [this] { viewer::ZoomExtents(program_, -1); });
  AddCommand(mView, "mVZoomPrevious", "Zoom Previous", {}, [this] { viewer::ZoomPrevious(program_); });
  mView->addSeparator();
  auto* zoomFunction = mView->addMenu(QStringLiteral("Zoom Function"));
  zoomFunction->setObjectName(QStringLiteral("mVZoomFunctionMenu"));
  // The submenu's own action carries the name mVZoomFunction, which EnableViewMenus shows, so the
  // whole submenu acts as one command; the menu widget is named differently so the two names never
  // clash in a lookup.
  zoomFunction->menuAction()->setObjectName(QStringLiteral("mVZoomFunction"));
  // The exclusive group keeps exactly one mouse mode item checked once any is; the toolbar's mode
  // buttons have their own group, and nothing here links the two.
  mouseModeItems_ = new QActionGroup(this);
  mouseModeItems_->setExclusive(true);
  const char* modes[] = {"Window", "On The Spot Zoom", "Pan"};
  // Each pass captures its index by value, so index 1, for example, makes the item
  // "mVZFunction(1)" captioned "On The Spot Zoom" that calls mVZFunction_Click(1).
  for (int index = 0; index < 3; ++index) {
    const std::string name = "mVZFunction(" + std::to_string(index) + ")";
    QAction* item =
        AddCommand(zoomFunction, name.c_str(), modes[index], {}, [this, index] { mVZFunction_Click(index); });
    item->setCheckable(true);
    mouseModeItems_->addAction(item);
  }

  auto* mTools = bar->addMenu(QStringLiteral("Tools"));
  // The Tools menu is named "MTools" with a capital M, unlike the other menus, and must be looked
  // up exactly so.
  mTools->setObjectName(QStringLiteral("MTools"));
  AddCommand(mTools, "VfyDXF", "Verify DXFs in Worklist", {},
             [this] { worklist::VerifyDxfsInWorklist(program_); });

  auto* mHelp = bar->addMenu(QStringLiteral("Help"));
  mHelp->setObjectName(QStringLiteral("mHelp"));
  AddCommand(mHelp, "mHAbout", "About", {}, [this] { ShowAboutBox(program_, this); });
  AddCommand(mHelp, "mHOLHelp", "Online Help", {}, [this] { about::ShowHelpIndex(program_); });
}

// Rebuilds the toolbar from scratch, so it can run again; the separator counter is local and
// restarts each time, numbering the six separators btnSep1 to btnSep6 in order.
void MdiMain::LoadToolBarButtons() {
  toolbar1_->clear();
  mouseModeButtons_ = new QActionGroup(this);
  mouseModeButtons_->setExclusive(true);
  int separators = 0;
  const auto separator = [&] {
    QAction* sep = toolbar1_->addSeparator();
    sep->setObjectName(QStringLiteral("btnSep%1").arg(++separators));
  };
  const auto button = [&](const char* key, const char* tip, bool grouped) {
    const QString name = QString::fromUtf8(key);
    // Buttons get no text, only the icon ToolbarIcon finds for their name and a tooltip.
    auto* action = new QAction(ToolbarIcon(name), QString(), this);
    action->setObjectName(name);
    action->setToolTip(QString::fromUtf8(tip));
    // Only the three mouse mode buttons are checkable and grouped, so exactly one of Zoom,
    // Stationary zoom and Pan shows as pressed.
    if (grouped) {
      action->setCheckable(true);
      mouseModeButtons_->addAction(action);
    }
    // Toolbar clicks go to Toolbar1_ButtonClick with the button's key, not straight to RunCommand
    // as menu items do.
    connect(action, &QAction::triggered, this, [this, name] { Toolbar1_ButtonClick(name); });
    toolbar1_->addAction(action);
  };
  separator();
  button("btnPrint", "Print the current view, fit to page", false);
  button("btnOpen", "Open Worklist", false);
  separator();
  button("btnZoomPrevious", "Go back to the previous view", false);
  button("btnZoomExtents", "Zoom to the full drawing extents", false);
  separator();
  button("btnKeyZoom", "Zoom in on a window", true);
  button("btnKeyStatzoom", "Stationary zoom. Click the left and right buttons to zoom in and out", true);
  button("btnPan", "Pan", true);
  separator();
  separator();
  button("btnLayers", "View and edit layer settings", false);
  separator();
  button("btnHelp", "Help", false);
  // The new buttons get their availability at once instead of waiting for the next state change.
  UpdateCommandStates();
}

// The view menu items and the view buttons are never disabled by the program itself; these only
// switch them on (a run in progress and windows still missing aside, see UpdateCommandStates).
void MdiMain::EnableViewMenus() {
  // A name with no action yet is skipped; only visibility is set here, while enabling is left to
  // UpdateCommandStates.
  for (const char* name : {"mELayers", "mEOptions", "mFPrintCurrentView", "mFPrintExtents", "mFSaveAsNewDXF",
                           "mVZoomExtents", "mVZoomPrevious", "mVZoomFunction"}) {
    if (QAction* action = Command(QString::fromUtf8(name))) action->setVisible(true);
  }
  UpdateCommandStates();
}

void MdiMain::SetToolbarState() {
  UpdateCommandStates();
}

// The panels are added as permanent widgets, which sit at the right in the order listed.
void MdiMain::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("SB"));
  bar->setSizeGripEnabled(true);
  struct Panel {
    const char* key;
    const char* text;
    int stretch;
    const char* widest;  // the longest text the panel shows whole
  };
  const Panel panels[] = {
      {"Panel1", "Tavolin", 0, "Tavolin"},  {"Progress", "", 1, "*** Loading Parts...*** "},
      {"ZoomState", "", 0, "Zoom Window "}, {"X", "X:", 0, "X: -99999.999"},
      {"Y", "Y:", 0, "Y: -99999.999"},      {"ZoomPct", "", 0, "Spot Zoom (L/R): 200% / 200%"},
  };
  for (const Panel& panel : panels) {
    auto* label = new QLabel(QString::fromUtf8(panel.text), bar);
    label->setObjectName(QString::fromUtf8(panel.key));
    // Each minimum width is the panel's widest text plus 12 pixels, so "X: -99999.999" fits
    // without being cut; only Progress has stretch 1 and takes the spare width.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromUtf8(panel.widest)) + 12);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(label, panel.stretch);
  }
  // Shown only while a close waits for the nesting run: the window would otherwise just stay,
  // and an operator who thinks it hung kills it.
  closingNote_ = new QLabel(QStringLiteral("Closing when the nesting run has ended"), bar);
  closingNote_->setObjectName(QStringLiteral("ClosingNote"));
  closingNote_->setMinimumWidth(closingNote_->fontMetrics().horizontalAdvance(closingNote_->text()) + 12);
  closingNote_->hide();
  // The closing note and the run indicator go to the normal, left-hand area and stay hidden until
  // a close waits or a run is going.
  bar->addWidget(closingNote_);
  runGoing_ = new QProgressBar(bar);
  runGoing_->setObjectName(QStringLiteral("RunGoing"));
  runGoing_->setAccessibleName(QStringLiteral("Nesting run in progress"));
  // A range of 0 to 0 turns the progress bar into a busy indicator with no percentage.
  runGoing_->setRange(0, 0);
  runGoing_->setFixedWidth(100);
  runGoing_->hide();
  bar->addWidget(runGoing_);
}

void MdiMain::BuildPopup() {
  popMnu_ = new QMenu(QStringLiteral("Pop"), this);
  popMnu_->setObjectName(QStringLiteral("PopMnu"));
  // Each flag item stores a pointer to one of Program's bool members and only ever sets it true;
  // the window that popped the menu reads the flags afterwards, as ShtStk does by calling
  // SSList_PopupClosed once the popup returns.
  const auto flag = [this](const char* name, const char* caption, bool core::Program::*request) {
    AddCommand(popMnu_, name, caption, {}, [this, request] { program_.*request = true; });
  };
  flag("MnuExp", "Expand", &core::Program::PopupExpandRequested);
  flag("MnuDel", "Delete ", &core::Program::PopupDeleteRequested);
  flag("MnuToProc", "Move Selected Files To Work List", &core::Program::PopupToWorkListRequested);
  flag("MnuCUC", "Check/Uncheck Selected Rows", &core::Program::PopupCheckUncheckRequested);
  flag("MnuClrProc", "Clear Work List", &core::Program::PopupClearWorkListRequested);
  // The separator is named so the windows can show or hide it by name like the items, as ShtStk
  // does.
  QAction* sep = popMnu_->addSeparator();
  sep->setObjectName(QStringLiteral("PopSep"));
  // Copy and Paste run at once instead of setting a flag for the window to act on.
  AddCommand(popMnu_, "MnuCopy", "Copy", {}, [this] { CopyToClipboard(); });
  AddCommand(popMnu_, "MnuPaste", "Paste", {}, [this] { PasteFromClipboard(); });
}

}  // namespace tv::gui
