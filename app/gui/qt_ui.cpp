/*
 * Implements the program's user-interface port with Qt widgets: message boxes, Qt's own (not
 * native) folder and file dialogs, status-bar panels, the busy pointer, raising windows, opening
 * addresses, and running work on a worker thread while events keep flowing. Dialogs are parented
 * to mainWindow_. Status and window calls do nothing without it, and the splash, configuration and
 * print set-up calls do nothing without their callbacks. busy_ is shared by SetPointer and Message
 * so that a box shows the normal pointer and the busy one returns after it. The destructor resets
 * the pointer, removing any override cursor left behind.
 */
#include "gui/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QThread>
#include <QTime>
#include <QUrl>
#include <atomic>
#include <exception>
#include <thread>

#include "gui/base/qt_text.h"
#include "gui/dialogs/nest_name_dlg.h"
#include "gui/x11_windows.h"

namespace tv::gui {
namespace {

// The title used when a caller passes an empty one.
constexpr const char* kProgramTitle = "Tavolin";

// None, and any value without a case, gives a box without an icon.
QMessageBox::Icon BoxIcon(core::MsgIcon icon) {
  switch (icon) {
    case core::MsgIcon::Information:
      return QMessageBox::Information;
    case core::MsgIcon::Warning:
      return QMessageBox::Warning;
    case core::MsgIcon::Critical:
      return QMessageBox::Critical;
    case core::MsgIcon::Question:
      return QMessageBox::Question;
    case core::MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// One pattern in both cases, as a case-insensitive system would match it.
QStringList BothCases(const QString& pattern) {
  // For example, "*.Dxf" yields "*.Dxf", "*.dxf" and "*.DXF", while "*.dxf" yields just "*.dxf"
  // and "*.DXF".
  QStringList patterns{pattern};
  for (const QString& other : {pattern.toLower(), pattern.toUpper()}) {
    if (!patterns.contains(other)) patterns << other;
  }
  return patterns;
}

}  // namespace

// Both CR-LF and a lone CR become LF, so "a\r\nb\rc" shows as three lines.
QString BoxText(const std::string& text) {
  QString shown = Q(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QStringList DialogFilters(const std::vector<core::FileFilter>& filters) {
  QStringList shown;
  for (const core::FileFilter& filter : filters) {
    QString caption = Q(filter.caption);
    // Everything from the first '(' is dropped, so a caption that already lists its patterns is
    // not doubled when they are appended again below.
    if (const qsizetype open = caption.indexOf(QLatin1Char('(')); open >= 0) caption.truncate(open);
    caption = caption.trimmed();
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) {
      for (const QString& p : BothCases(Q(pattern).trimmed())) {
        if (!p.isEmpty() && !patterns.contains(p)) patterns << p;
      }
    }
    // Empty and duplicate patterns were skipped, and a filter left with none is omitted.
    if (patterns.isEmpty()) continue;
    // For example, caption "Drawings (*.dxf)" with pattern "*.dxf" becomes "Drawings (*.dxf
    // *.DXF)".
    shown << caption + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return shown;
}

QtUi::~QtUi() {
  SetPointer(core::Pointer::Normal);
}

core::MsgResult QtUi::Message(const std::string& text, const std::string& title, core::MsgIcon icon,
                              core::MsgButtons buttons) {
  QMessageBox box(BoxIcon(icon), title.empty() ? QString(kProgramTitle) : Q(title), BoxText(text),
                  QMessageBox::NoButton, mainWindow_);
  switch (buttons) {
    case core::MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case core::MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case core::MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case core::MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // A box must be answerable with the normal pointer, even in the middle of a busy stretch.
  const bool wasBusy = busy_;
  if (wasBusy) SetPointer(core::Pointer::Normal);
  // exec returns the standard button that was pressed.
  const int pressed = box.exec();
  if (wasBusy) SetPointer(core::Pointer::Busy);
  // Cancel has no case of its own and falls through to the mapping below.
  switch (pressed) {
    case QMessageBox::Yes:
      return core::MsgResult::Yes;
    case QMessageBox::No:
      return core::MsgResult::No;
    case QMessageBox::Ok:
      return core::MsgResult::Ok;
    default:
      break;
  }
  // Closed by its frame or Escape: the box's way of saying no.
  return buttons == core::MsgButtons::Ok      ? core::MsgResult::Ok
         : buttons == core::MsgButtons::YesNo ? core::MsgResult::No
                                              : core::MsgResult::Cancel;
}

std::optional<std::string> QtUi::ChooseFolder(const std::string& title, const std::string& prompt,
                                              const std::string& startFolder) {
  // The same dialog without a callback for the folders passed while browsing.
  return ChooseFolderFollowing(title, prompt, startFolder, {});
}

std::optional<std::string> QtUi::ChooseFolderFollowing(
    const std::string& title, const std::string& prompt, const std::string& startFolder,
    const std::function<void(const std::string&)>& selectionChanged) {
  QFileDialog dialog(mainWindow_, Q(title), Q(startFolder));
  dialog.setObjectName(QStringLiteral("FolderDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setLabelText(QFileDialog::FileName, Q(prompt));
  if (selectionChanged) {
    // currentChanged fires while the operator browses. Only directories reach the callback, with
    // cleaned paths, and the reference capture stays valid because the dialog lives only inside
    // this call.
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog,
                     [&selectionChanged](const QString& path) {
                       if (QFileInfo(path).isDir()) selectionChanged(QDir::cleanPath(path).toStdString());
                     });
  }
  // Cancelling, or accepting with nothing selected, gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::cleanPath(dialog.selectedFiles().front()).toStdString();
}

std::optional<std::string> QtUi::ChooseFileToOpen(const FileChoice& choice) {
  return ChooseFile(false, choice);
}

std::optional<std::string> QtUi::ChooseFileToSave(const FileChoice& choice) {
  return ChooseFile(true, choice);
}

std::optional<std::string> QtUi::ChooseFile(bool save, const FileChoice& choice) {
  QFileDialog dialog(mainWindow_, Q(choice.title), Q(choice.startFolder));
  dialog.setObjectName(QStringLiteral("FileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts any name, while opening accepts only an existing file.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = DialogFilters(choice.filters);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  QString suffix = Q(choice.defaultExt);
  // ".dxf" and "dxf" both give the suffix "dxf".
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
  if (!choice.fileName.empty()) dialog.selectFile(Q(choice.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

double QtUi::TimeOfDay() {
  return clock_.timeOfDay();
}

void QtUi::WaitWithoutEvents(double seconds) {
  clock_.waitWithoutEvents(seconds);
}

double QtUi::WallTimeOfDay() {
  // Seconds since midnight with millisecond resolution, so the value falls back to 0 at midnight.
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtUi::WaitOnWallClock(double seconds) {
  // Zero or negative waits return at once. The thread sleeps without handling events, and
  // fractions of a millisecond are dropped.
  if (seconds > 0) QThread::msleep(static_cast<unsigned long>(seconds * 1000));
}

void QtUi::CloseSplash() {
  if (splashCloser_) splashCloser_();
}

void QtUi::ShowConfigFileDialog() {
  if (configFileDialog_) configFileDialog_();
}

std::string QtUi::AskNestName(const std::string& proposedName, const std::function<void()>& clearNestDir) {
  NestNameDlg dialog(mainWindow_);
  return dialog.Ask(proposedName, clearNestDir);
}

std::optional<core::PrintSetup> QtUi::AskPrintSetup() {
  // With no provider set, the answer is nullopt.
  if (!printSetup_) return std::nullopt;
  return printSetup_();
}

void QtUi::SetStatus(core::StatusPanel panel, const std::string& text) {
  if (!mainWindow_) return;
  // The first status bar found under the window is used, with the panel's label looked up by its
  // key. A missing bar or label makes the call do nothing.
  auto* bar = mainWindow_->findChild<QStatusBar*>();
  if (bar == nullptr) return;
  if (auto* label = bar->findChild<QLabel*>(QString::fromUtf8(core::StatusPanelKey(panel))))
    label->setText(Q(text));
}

void QtUi::SetPointer(core::Pointer pointer) {
  // The port's pointer is a state, Qt's override cursor a stack: keep at most one override.
  if (pointer == core::Pointer::Busy) {
    // Only the first busy call pushes an override, so repeated busy calls never stack.
    if (!busy_) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    busy_ = true;
  } else {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    busy_ = false;
  }
}

void QtUi::ProcessEvents() {
  QCoreApplication::processEvents();
}

void QtUi::RaiseMainWindow() {
  if (!mainWindow_) return;
  // A minimized window is restored first, since raising alone would leave it minimized.
  if (mainWindow_->isMinimized()) mainWindow_->showNormal();
  mainWindow_->raise();
  mainWindow_->activateWindow();
}

void QtUi::ActivateWindowByTitle(const std::string& title) {
  ActivateX11WindowByTitle(title);
}

void QtUi::OpenUrl(const std::string& url) {
  if (!QDesktopServices::openUrl(QUrl(Q(url)))) {
    // The "\r" becomes a line break through BoxText.
    Message("No program on this computer opens the address\r" + url, "", core::MsgIcon::Warning,
            core::MsgButtons::Ok);
  }
}

void QtUi::RunWhileHandlingEvents(const std::function<void()>& work) {
  // done and failure are shared with the worker. failure is written before done is set, and read
  // only after the join.
  std::atomic<bool> done = false;
  std::exception_ptr failure;
  QEventLoop waiter;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      // The exception is kept and rethrown on the calling thread once the worker has been joined.
      failure = std::current_exception();
    }
    done = true;
    // Wakes the loop below; queued, since the loop lives on the window's thread.
    QMetaObject::invokeMethod(
        &waiter, [] {}, Qt::QueuedConnection);
  });
  // An application that is quitting ends every running loop at once: wait on, the work must end
  // before anything it uses goes away.
  while (!done) waiter.processEvents(QEventLoop::WaitForMoreEvents);
  // The worker has set done, so the join returns promptly.
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tv::gui
