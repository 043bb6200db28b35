/*
 * The input window: it builds its controls, and each control's action calls a worklist, settings
 * or nesting procedure with the program. Notices from ProgramNotices trigger the Show methods,
 * which copy the program's input state into the widgets. A resize asks the commands layer for a
 * layout in twips and places the widgets in pixels. The showingLists_ flag keeps the window's own
 * selection updates from being written back to the program, and layout_.Raised is a one-shot
 * request to raise one control.
 */
#include "gui/windows/file_mgr.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <cmath>

#include "gui/base/qt_text.h"
#include "gui/gridview/grid_view.h"
#include "gui/models/program_notices.h"
#include "gui/windows/twip_geometry.h"
#include "nesting/run_driver.h"
#include "settings/settings.h"
#include "worklist/input_window.h"
#include "worklist/row_builder.h"

namespace tv::gui {
namespace {

// A list widget shows the items of a list in the program, keeping its scroll position.
void ShowItems(QListWidget* list, const std::vector<std::string>& items) {
  // The list is rebuilt only when its texts differ. For example, items {"a","b"} already shown as
  // "a","b" return early, so the scroll position and selection stay; clear() would reset both.
  QStringList texts;
  for (const std::string& item : items) texts << Q(item);
  bool same = list->count() == texts.size();
  for (int i = 0; same && i < texts.size(); ++i) same = list->item(i)->text() == texts[i];
  if (same) return;
  list->clear();
  list->addItems(texts);
}

}  // namespace

// BuildControls must come before ConnectNotices and the Show calls, since those use the widgets it
// creates.
FileMgr::FileMgr(core::Program& program, QWidget* parent) : QWidget(parent), program_(program) {
  setObjectName(QStringLiteral("FileMgr"));
  setWindowTitle(QStringLiteral("Input Selection"));
  BuildControls();
  ConnectNotices();
  ShowSourceFolder();
  ShowSourceList();
  ShowNestList();
  ShowLayerList();
  ShowPartSpec();
  ShowRunState();
  frameSet_->setTitle(Q(program_.FrameSetCaption));
  proc_->setEnabled(program_.Input.ProcEnabled);
  // The settings frame starts in its restored state, the grid just below the frame's caption.
  commands::RestoreSettingsFrame(layout_, InnerHeightTwips());
  layout_.Settings.Top = 250;
  // The nest list shares its place with the part-spec and layer lists, and is put in front of them
  // at the start.
  file2_->raise();
}

void FileMgr::BuildControls() {
  // Gives a widget its object name and, when a tip is passed, a tooltip; a null tip leaves the
  // tooltip unset.
  const auto named = [](QWidget* widget, const char* name, const char* tip = nullptr) {
    widget->setObjectName(QString::fromUtf8(name));
    if (tip != nullptr) widget->setToolTip(QString::fromUtf8(tip));
  };
  sPath_ = new QLineEdit(this);
  named(sPath_, "SPath");
  // The filter passes focus-in on the path box to SPath_GotFocus.
  sPath_->installEventFilter(this);
  // textEdited fires only on the operator's typing, not on setText, so ShowSourceFolder's rewrite
  // does not call SPath_Change again.
  connect(sPath_, &QLineEdit::textEdited, this,
          [this](const QString& text) { worklist::SPath_Change(program_, text.toStdString()); });

  pBrwseS_ = new QPushButton(QStringLiteral("Path..."), this);
  named(pBrwseS_, "PBrwseS", "Path to DXF files for nesting.");
  connect(pBrwseS_, &QPushButton::clicked, this, [this] { worklist::PBrwseS_Click(program_); });

  label1_ = new QLabel(QStringLiteral("Invalid Path"), this);
  named(label1_, "Label1");
  label1_->setAlignment(Qt::AlignCenter);

  file1_ = new QListWidget(this);
  named(file1_, "File1", "List of DXF files that may be selected for nesting. *** Right Click for Menu.");
  file1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Mouse events reach a list's viewport, not the list itself, so the filter for right clicks sits
  // there.
  file1_->viewport()->installEventFilter(this);
  // Each selection change is copied into the program; a click also passes the clicked row to
  // File1_Click.
  connect(file1_, &QListWidget::itemSelectionChanged, this, &FileMgr::SourceSelectionToProgram);
  connect(file1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { worklist::File1_Click(program_, size_t(file1_->row(item))); });

  addFile_ = new QPushButton(QStringLiteral("\\V/"), this);
  named(addFile_, "AddFile", "Put selected files into worklist for nesting");
  connect(addFile_, &QPushButton::clicked, this, [this] { worklist::AddFile_Click(program_); });

  pList_ = new GridView(program_.PList, this);
  named(pList_, "PList");
  // Only a right click of kind 0 opens the menu; other kinds are ignored.
  connect(pList_, &GridView::RightClicked, this, [this](int clickKind, long, long, QPoint globalPos) {
    if (clickKind == 0) PList_RightClick(globalPos);
  });

  proc_ = new QPushButton(QStringLiteral("Process"), this);
  named(proc_, "Proc", "Nest the files as per above worklist.");
  connect(proc_, &QPushButton::clicked, this, [this] { nesting::Proc_Click(program_); });

  file2_ = new QListWidget(this);
  named(file2_, "File2", "Nests that have been created. *** Right Click to Expand/Restore.");
  file2_->viewport()->installEventFilter(this);
  connect(file2_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { worklist::File2_Click(program_, size_t(file2_->row(item))); });

  partSpec_ = new QListWidget(this);
  named(partSpec_, "PartSpec", "Layers in DXF file.");
  layerList_ = new QListWidget(this);
  named(layerList_, "LayerList", "Layers in DXF file.");
  // The layer list starts hidden; ShowLayerList shows it when the program asks for it.
  layerList_->hide();

  frameSet_ = new QGroupBox(this);
  named(frameSet_, "FrameSet");
  // Expanded, the frame covers the controls below it.
  frameSet_->setAutoFillBackground(true);
  btnLoadCfg_ = new QPushButton(QStringLiteral("Load"), frameSet_);
  named(btnLoadCfg_, "BtnLoadCfg");
  connect(btnLoadCfg_, &QPushButton::clicked, this, [this] { settings::BtnLoadCfg_Click(program_); });
  btnSaveAs_ = new QPushButton(QStringLiteral("Save as..."), frameSet_);
  named(btnSaveAs_, "BtnSaveCfg(0)");
  connect(btnSaveAs_, &QPushButton::clicked, this, [this] { settings::BtnSaveCfg_Click(program_, 0); });
  btnSave_ = new QPushButton(QStringLiteral("Save"), frameSet_);
  named(btnSave_, "BtnSaveCfg(1)");
  connect(btnSave_, &QPushButton::clicked, this, [this] { settings::BtnSaveCfg_Click(program_, 1); });
  settings_ = new GridView(program_.Settings, frameSet_);
  named(settings_, "Settings");
  // The settings show as two columns of name and value, without row numbers or headings.
  settings_->verticalHeader()->hide();
  settings_->horizontalHeader()->hide();
  connect(settings_, &GridView::MouseReleased, this, [this](int button) {
    if (button == 2) Settings_MouseUp();
  });
}

void FileMgr::ConnectNotices() {
  auto* notices = new ProgramNotices(program_, this);
  connect(notices, &ProgramNotices::SourceFolderChanged, this, &FileMgr::ShowSourceFolder);
  connect(notices, &ProgramNotices::SourceListChanged, this, &FileMgr::ShowSourceList);
  connect(notices, &ProgramNotices::NestListChanged, this, &FileMgr::ShowNestList);
  connect(notices, &ProgramNotices::LayerListChanged, this, &FileMgr::ShowLayerList);
  connect(notices, &ProgramNotices::PartSpecChanged, this, &FileMgr::ShowPartSpec);
  connect(notices, &ProgramNotices::RunStateChanged, this, &FileMgr::ShowRunState);
  connect(notices, &ProgramNotices::ProcEnabledChanged, this,
          [this] { proc_->setEnabled(program_.Input.ProcEnabled); });
  connect(notices, &ProgramNotices::FrameSetCaptionChanged, this,
          [this] { frameSet_->setTitle(Q(program_.FrameSetCaption)); });
}

void FileMgr::ShowSourceFolder() {
  const QString text = Q(program_.Input.SourceFolderText);
  // The operator's own typing is already there; rewriting it would move the cursor.
  if (sPath_->text() != text) sPath_->setText(text);
  sPath_->setToolTip(Q(program_.Input.SourceFolderTip));
}

void FileMgr::ShowSourceList() {
  const core::FileListState& list = program_.Input.SourceList;
  // While the flag is set, the selection signals raised by setSelected below are ignored by
  // SourceSelectionToProgram. Otherwise a half-applied selection would be written back into the
  // program.
  showingLists_ = true;
  ShowItems(file1_, list.Items);
  for (int i = 0; i < file1_->count(); ++i) {
    // A Selected vector shorter than the list counts the rows past its end as unselected.
    const bool selected = size_t(i) < list.Selected.size() && list.Selected[size_t(i)];
    // Only rows whose state differs are touched, so unchanged rows emit no signal.
    if (file1_->item(i)->isSelected() != selected) file1_->item(i)->setSelected(selected);
  }
  showingLists_ = false;
  // A hidden list gives its place to the "Invalid Path" label, which has the same geometry.
  file1_->setVisible(list.Visible);
  label1_->setVisible(!list.Visible);
}

void FileMgr::SourceSelectionToProgram() {
  if (showingLists_) return;
  core::FileListState& list = program_.Input.SourceList;
  // Selected is rebuilt at the program's item count, all false, and then filled from the widget.
  // Rows beyond either count are left out: with 3 items and 2 widget rows, the third stays false.
  list.Selected.assign(list.Items.size(), false);
  for (int i = 0; i < file1_->count() && size_t(i) < list.Items.size(); ++i) {
    list.Selected[size_t(i)] = file1_->item(i)->isSelected();
  }
}

void FileMgr::ShowNestList() {
  ShowItems(file2_, program_.Input.NestList.Items);
}

void FileMgr::ShowLayerList() {
  ShowItems(layerList_, program_.LayerList);
  // The two lists share the nest list's place: the layer command switches between them.
  if (program_.LayerListShown == layerListShown_) return;
  layerListShown_ = program_.LayerListShown;
  partSpec_->lower();
  layerList_->setVisible(layerListShown_);
  if (layerListShown_) layerList_->raise();
}

void FileMgr::ShowPartSpec() {
  ShowItems(partSpec_, program_.PartSpec.Lines);
  if (program_.PartSpec.BringToFront) {
    // BringToFront is a one-shot request: it is cleared so that later updates to the spec do not
    // raise the list again.
    program_.PartSpec.BringToFront = false;
    partSpec_->raise();
  }
}

void FileMgr::ShowRunState() {
  const bool running = program_.RunInProgress;
  // Commands that change the work list or the settings wait for the run to end.
  for (QWidget* control :
       {static_cast<QWidget*>(addFile_), static_cast<QWidget*>(pBrwseS_), static_cast<QWidget*>(btnLoadCfg_),
        static_cast<QWidget*>(btnSaveAs_), static_cast<QWidget*>(btnSave_)}) {
    control->setEnabled(!running);
  }
  // The sheets the run writes appear in the nest list, which comes to the front for it.
  if (running) file2_->raise();
}

long FileMgr::OuterWidthTwips() const {
  // Inside an MDI place, the place's width is used, so its frame is counted; otherwise the
  // widget's own width is used.
  const auto* place = qobject_cast<const QMdiSubWindow*>(parentWidget());
  return commands::PixelsToTwips(place != nullptr ? place->width() : width(), ScreenDpi(*this));
}

long FileMgr::InnerHeightTwips() const {
  return commands::PixelsToTwips(height(), ScreenDpi(*this));
}

void FileMgr::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout is recomputed before the column widths, which read the new layout_.Settings.Width,
  // and before the widgets are placed.
  commands::ResizeInputWindow(layout_, OuterWidthTwips(), InnerHeightTwips());
  SetSettingsColumnWidths();
  ApplyLayout();
}

void FileMgr::SetSettingsColumnWidths() {
  grid::Grid& g = program_.Settings;
  // With fewer than two columns there is no name and value pair to size.
  if (g.MaxCols() < 2) return;
  const QFontMetrics metrics(settings_->font());
  const double unit = settings_->PixelsPerWidthUnit();
  // A cell needs its margins besides the text.
  const int margins = 2 * (settings_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 2;
  std::vector<double> names;
  for (long row = 1; row <= g.MaxRows(); ++row) {
    // Each name's width is expressed in the grid's width units: its text pixels plus the margins,
    // divided by the pixels per unit.
    names.push_back((metrics.horizontalAdvance(Q(g.CellText(row, 1))) + margins) / unit);
  }
  const commands::SettingsColumns columns = commands::SettingsColumnWidths(names, layout_.Settings.Width);
  // The value column ends where the grid's scroll bar begins, so no sideways scrolling is needed.
  const int frame = 2 * settings_->frameWidth() + settings_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const double room =
      (commands::TwipsToPixels(layout_.Settings.Width, ScreenDpi(*this)) - frame) / unit - columns.Name;
  g.SetColumnWidth(1, columns.Name);
  // The value column is clamped to at least 1 and to at most the whole units left. With room 37.6
  // and Value 50 it becomes 37; with room 0.4 it becomes 1.
  g.SetColumnWidth(2, std::max(1.0, std::min(columns.Value, std::floor(room))));
}

void FileMgr::ApplyLayout() {
  const double dpi = ScreenDpi(*this);
  const auto place = [dpi](QWidget* widget, const commands::TwipRect& r) {
    widget->setGeometry(PixelRect(r, dpi));
  };
  place(sPath_, layout_.SPath);
  place(pBrwseS_, layout_.PBrwseS);
  place(file1_, layout_.File1);
  // The label takes the source list's rectangle, since it stands in for the list.
  place(label1_, layout_.File1);
  place(addFile_, layout_.AddFile);
  place(pList_, layout_.PList);
  place(proc_, layout_.Proc);
  place(file2_, layout_.File2);
  place(layerList_, layout_.LayerList);
  place(partSpec_, layout_.LayerList);
  place(frameSet_, layout_.FrameSet);
  place(settings_, layout_.Settings);
  // The buttons have fixed rectangles relative to the settings frame, because they are its
  // children.
  place(btnLoadCfg_, {80, 330, 800, 330});
  place(btnSaveAs_, {960, 330, 1000, 330});
  place(btnSave_, {2040, 330, 800, 330});
  // The settings grid is raised above its sibling buttons inside the frame.
  settings_->raise();
  frameSet_->setVisible(layout_.SettingsShown);
  sPath_->setVisible(layout_.SourceFolderShown);
  pBrwseS_->setVisible(layout_.SourceFolderShown);
  // std::exchange reads the raise request and resets it to None, so each request raises its
  // control only once.
  switch (std::exchange(layout_.Raised, commands::InputControl::None)) {
    case commands::InputControl::File1:
      file1_->raise();
      break;
    case commands::InputControl::PList:
      pList_->raise();
      break;
    case commands::InputControl::File2:
      file2_->raise();
      break;
    case commands::InputControl::FrameSet:
      frameSet_->raise();
      break;
    case commands::InputControl::LayerList:
      layerList_->raise();
      break;
    case commands::InputControl::None:
      break;
  }
}

bool FileMgr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sPath_ && event->type() == QEvent::FocusIn) {
    worklist::SPath_GotFocus(program_);
  } else if (watched == file1_->viewport() || watched == file2_->viewport()) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
        type == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        // A right click leaves the selection alone: the menu acts on it.
        if (type == QEvent::MouseButtonRelease) {
          if (watched == file1_->viewport()) {
            File1_MouseUp(mouse->globalPosition().toPoint());
          } else {
            File2_MouseUp();
          }
        }
        // Press, double click and release of the right button are all consumed, so the list does
        // not change its selection. Only the release runs a handler: the source list's handler
        // gets the global position for its menu.
        return true;
      }
    }
  }
  // Focus-in on the path box is not consumed and goes on to the base filter.
  return QWidget::eventFilter(watched, event);
}

}  // namespace tv::gui
