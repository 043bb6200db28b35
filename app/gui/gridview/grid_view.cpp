#include "gui/gridview/grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <utility>
#include <vector>

#include "gui/base/mouse_input.h"
#include "gui/gridview/grid_delegate.h"
#include "gui/models/grid_model.h"

namespace tv::gui {
namespace {

// One column-width unit of the grid is 140 twips wide; 1440 twips make an inch.
constexpr double kTwipsPerWidthUnit = 140;
constexpr double kTwipsPerInch = 1440;
// Pixels around a heading's text, and the narrowest column (a check box and its margins).
constexpr int kHeadingPadding = 16;
constexpr int kMinColumnWidth = 36;

// Reading order: the first block is the one whose top-left cell a paste lands in.
bool ReadingOrder(const grid::Block& a, const grid::Block& b) {
  return a.row != b.row ? a.row < b.row : a.col < b.col;
}

}  // namespace

GridView::GridView(grid::Grid& grid, QWidget* parent)
    : QTableView(parent), model_(new GridModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new GridDelegate(this));
  setSortingEnabled(false);  // the grid sorts itself, on the program's request
  setSelectionBehavior(SelectItems);
  setSelectionMode(ExtendedSelection);
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  setWordWrap(false);
  // Cell colours carry meaning (a marked row, the search's hit): no hover tint over them.
  viewport()->setAttribute(Qt::WA_Hover, false);
  // Uniform rows keep a long list quick to scroll and repaint.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setHighlightSections(false);

  connect(model_, &GridModel::ColumnFormatChanged, this, &GridView::ApplyColumn);
  connect(model_, &QAbstractItemModel::modelReset, this, &GridView::ApplyColumns);
  connect(model_, &QAbstractItemModel::headerDataChanged, this,
          [this](Qt::Orientation orientation, int first, int last) {
            if (orientation != Qt::Horizontal) return;
            for (int column = first; column <= last; ++column) {
              if (Grid().ColumnWidth(column + 1) <= 0) ApplyColumn(column);
            }
          });
  connect(model_, &GridModel::GridSelectionChanged, this, &GridView::SelectionFromGrid);
  connect(model_, &QAbstractItemModel::layoutChanged, this, &GridView::SelectionFromGrid);
  connect(model_, &GridModel::ActiveCellChanged, this, &GridView::ActiveCellFromGrid);
  connect(model_, &GridModel::PrintRequested, this, &GridView::PrintRequested);
  connect(model_, &GridModel::EndEditRequested, this, &GridView::EndEdit);
  // Rows moved by the program (a sort, a batch request filling the list) leave an open editor
  // over a cell that now holds something else: what was typed there is dropped, not written
  // into the wrong row.
  connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, &GridView::DropEdit);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &GridView::SelectionToGrid);
  // Texts written (a fill, a load, an edit) refit their columns once the writing is over.
  fitTimer_.setSingleShot(true);
  fitTimer_.setInterval(0);
  connect(&fitTimer_, &QTimer::timeout, this, &GridView::FitChangedColumns);
  connect(model_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            ColumnsChanged(topLeft.column(), bottomRight.column());
          });
  connect(model_, &QAbstractItemModel::layoutChanged, this,
          [this] { ColumnsChanged(0, model_->columnCount() - 1); });
  connect(model_, &QAbstractItemModel::rowsRemoved, this,
          [this] { ColumnsChanged(0, model_->columnCount() - 1); });
  // A heading's edge dragged (or double-clicked) by the operator: that width is theirs to keep.
  horizontalHeader()->viewport()->installEventFilter(this);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
    if (sizingByHand_ && !sizing_) handSized_.insert(section);
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
          [this](int section) { Grid().RaiseDblClick(section + 1, 0); });
  horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& pos) {
    const long col = horizontalHeader()->logicalIndexAt(pos) + 1;
    Grid().RaiseRightClick(0, col, 0, pos.x(), pos.y());
    emit RightClicked(0, col, 0, horizontalHeader()->mapToGlobal(pos));
  });
  ApplyColumns();
}

grid::Grid& GridView::Grid() const {
  return model_->Grid();
}

double GridView::PixelsPerWidthUnit() const {
  return kTwipsPerWidthUnit * logicalDpiX() / kTwipsPerInch;
}

int GridView::VisibleRowCount() const {
  const int rowHeight = verticalHeader()->defaultSectionSize();
  return rowHeight > 0 ? viewport()->height() / rowHeight : 0;
}

void GridView::ApplyColumn(int column) {
  const long col = column + 1;
  const bool wasSizing = std::exchange(sizing_, true);
  setColumnHidden(column, Grid().IsColumnHidden(col));
  const double width = Grid().ColumnWidth(col);
  if (width > 0) {
    setColumnWidth(column, int(width * PixelsPerWidthUnit() + 0.5));
  } else if (!handSized_.contains(column) && !isColumnHidden(column)) {
    // A column without a width of its own is as wide as its heading and its texts need; a long
    // path does not push the other columns out of sight.
    const QString heading = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int headingWidth =
        std::max(kMinColumnWidth, fontMetrics().horizontalAdvance(heading) + kHeadingPadding);
    const int textWidth = std::min(kMaxFittedWidth, sizeHintForColumn(column));
    setColumnWidth(column, std::max(headingWidth, textWidth));
  }
  sizing_ = wasSizing;
}

void GridView::ApplyColumns() {
  changedColumns_.clear();
  for (int column = 0; column < model_->columnCount(); ++column) ApplyColumn(column);
}

void GridView::ColumnsChanged(int first, int last) {
  for (int column = std::max(first, 0); column <= last; ++column) changedColumns_.insert(column);
  if (!changedColumns_.isEmpty()) fitTimer_.start();
}

void GridView::FitChangedColumns() {
  const QSet<int> columns = std::exchange(changedColumns_, {});
  for (int column : columns) {
    if (column < model_->columnCount() && Grid().ColumnWidth(column + 1) <= 0) ApplyColumn(column);
  }
}

void GridView::EndEdit() {
  if (state() != EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (editor == nullptr) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::DropEdit() {
  if (state() != EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridView::EndEditsBelow(QWidget* root) {
  const QList<QWidget*> tops = root ? QList<QWidget*>{root} : QApplication::topLevelWidgets();
  for (QWidget* top : tops) {
    if (auto* self = qobject_cast<GridView*>(top)) self->EndEdit();
    for (GridView* view : top->findChildren<GridView*>()) view->EndEdit();
  }
}

// ---- selection and active cell ----

void GridView::SelectionToGrid() {
  if (syncing_) return;
  syncing_ = true;
  std::vector<grid::Block> blocks;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    blocks.push_back({range.top() + 1L, range.left() + 1L, range.bottom() + 1L, range.right() + 1L});
  }
  // However the blocks were made (dragged up or down, shift-click, Ctrl-clicks in any order),
  // the grid lists them top-left first.
  std::stable_sort(blocks.begin(), blocks.end(), ReadingOrder);
  grid::Grid& g = Grid();
  g.ClearSelection();
  for (const grid::Block& block : blocks) g.AddSelection(block);
  syncing_ = false;
}

void GridView::SelectionFromGrid() {
  if (syncing_) return;
  syncing_ = true;
  const grid::Grid& g = Grid();
  QItemSelection selection;
  const int rows = model_->rowCount();
  const int cols = model_->columnCount();
  for (long i = 0; i < g.SelectionCount(); ++i) {
    const grid::Block b = g.Selection(i);
    const int top = b.row == -1 ? 0 : int(b.row - 1);
    const int bottom = (b.row == -1 || b.row2 == -1) ? rows - 1 : int(b.row2 - 1);
    const int left = b.col == -1 ? 0 : int(b.col - 1);
    const int right = (b.col == -1 || b.col2 == -1) ? cols - 1 : int(b.col2 - 1);
    if (top < 0 || left < 0 || top > bottom || left > right || bottom >= rows || right >= cols) continue;
    selection.select(model_->index(top, left), model_->index(bottom, right));
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  syncing_ = false;
}

void GridView::ActiveCellFromGrid(int row, int column) {
  if (syncing_) return;
  const QModelIndex index = model_->index(row, column);
  if (!index.isValid() || index == currentIndex()) return;
  syncing_ = true;
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  scrollTo(index);
  syncing_ = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (syncing_ || !current.isValid()) return;
  syncing_ = true;
  Grid().SetActiveCell(GridModel::GridRow(current), GridModel::GridCol(current));
  syncing_ = false;
}

// ---- mouse ----

void GridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    QTableView::mousePressEvent(event);
    return;
  }
  // A right click leaves the selection as it is: the menu it opens acts on the selection.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  const long col = index.isValid() ? GridModel::GridCol(index) : 0;
  const long row = index.isValid() ? GridModel::GridRow(index) : 0;
  Grid().RaiseRightClick(0, col, row, pos.x(), pos.y());
  emit RightClicked(0, col, row, event->globalPosition().toPoint());
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) QTableView::mouseReleaseEvent(event);
  const QPoint pos = event->position().toPoint();
  const int button = ButtonNumber(event->button());
  Grid().RaiseMouseUp(button, ShiftState(event->modifiers()), pos.x(), pos.y());
  emit MouseReleased(button);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  const bool command = event->button() == Qt::LeftButton && index.isValid() &&
                       Grid().RaiseDblClick(GridModel::GridCol(index), GridModel::GridRow(index));
  // The grid's handler may have changed the rows (a sort, a new drawing): the cell under the
  // pointer is looked up again before the edit starts. A double click that was a command of its
  // own (a drawing shown, a dialog) starts no edit, so the operator's next key does not replace
  // the cell's text; a check box under it is handled as any double click on it is.
  const EditTriggers triggers = editTriggers();
  if (command) setEditTriggers(triggers & ~DoubleClicked);
  QTableView::mouseDoubleClickEvent(event);
  setEditTriggers(triggers);
}

// ---- keys and clipboard ----

void GridView::keyPressEvent(QKeyEvent* event) {
  if (state() != EditingState) {
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
        event->key() == Qt::Key_Clear) {
      ClearSelectedCells();
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      CopySelection();
      return;
    }
    if (event->matches(QKeySequence::Paste)) {
      PasteClipboard();
      return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
      MoveDown();
      return;
    }
  }
  QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The delegate ends an edit with SubmitModelCache when Enter was pressed in it.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
  QTableView::closeEditor(editor, hint);
  if (enter) MoveDown();
}

void GridView::MoveDown() {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const QModelIndex below = model_->index(current.row() + 1, current.column());
  if (below.isValid()) setCurrentIndex(below);
}

void GridView::ClearSelectedCells() {
  grid::Grid& g = Grid();
  if (g.UserLocked()) return;
  QModelIndexList cells = selectionModel()->selectedIndexes();
  if (cells.isEmpty() && currentIndex().isValid()) cells << currentIndex();
  for (const QModelIndex& index : cells)
    g.UserClearCell(GridModel::GridRow(index), GridModel::GridCol(index));
}

void GridView::CopySelection() {
  QApplication::clipboard()->setText(QString::fromStdString(Grid().CopyText()));
}

void GridView::PasteClipboard() {
  Grid().Paste(QApplication::clipboard()->text().toStdString());
}

// ---- focus and tool tips ----

void GridView::FollowFocus(QWidget* now) {
  // A popup menu or another application taking the focus leaves the grid's focus as it is; the
  // cell editor is part of the grid.
  if (now == nullptr || QApplication::activePopupWidget() != nullptr) return;
  const bool inside = now == this || isAncestorOf(now);
  if (inside == focused_) return;
  focused_ = inside;
  if (inside) {
    Grid().RaiseGotFocus();
  } else {
    Grid().RaiseLostFocus();
  }
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == horizontalHeader()->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        sizingByHand_ = true;
        break;
      case QEvent::MouseButtonRelease:
        sizingByHand_ = false;
        break;
      default:
        break;
    }
  }
  return QTableView::eventFilter(watched, event);
}

bool GridView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  std::string tip;
  const long col = index.isValid() ? GridModel::GridCol(index) : 0;
  const long row = index.isValid() ? GridModel::GridRow(index) : 0;
  if (Grid().FetchTextTip(col, row, tip) && !tip.empty()) {
    QToolTip::showText(help->globalPos(), QString::fromStdString(tip), viewport());
  } else {
    QToolTip::hideText();
  }
  return true;
}

}  // namespace tv::gui
