// The Ui port on Qt: message boxes as the logic words them (line breaks, the program's title,
// icon and buttons), the file dialogs' type lists, the busy pointer, the nest-name dialog driven
// by its controls, a failed address, and long work on a worker thread while events go on.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <stdexcept>

#include "gui/dialogs/nest_name_dlg.h"
#include "gui/qt_ui.h"
#include "testing/modal_answerer.h"
#include "testing/qt_offscreen.h"
#include "testing/temp_folder.h"

namespace tv::gui {

// Each private slot is one test case that QTEST_MAIN runs in the order declared. Every case makes
// its own QtUi, so no case relies on what an earlier one left behind.
class QtUiTest : public QObject {
  Q_OBJECT

 public:
  // QTEST_MAIN calls initMain before it builds the application, so whatever platform choice is
  // made here is in force before any window or box exists.
  static void initMain() { test_support::UseOffscreenQtWhenUnset(); }

 private slots:
  void messageBoxesShowTheTextAsWorded();
  void boxesClosedOtherwiseAnswerNoOrCancel();
  void fileDialogsListBothCasesOfAPattern();
  void busyPointerIsOneOverrideFullyRestored();
  void nestNameDialogDrivenByItsControls();
  void failedAddressIsReported();
  void longWorkRunsOnAWorkerWhileEventsGoOn();
};

// Traced through the first box: a lone "\r" becomes "\n", "\r\n" becomes a single "\n" and a lone
// "\n" stays as it is. The literal "/n" and the two trailing spaces are shown unchanged.
void QtUiTest::messageBoxesShowTheTextAsWorded() {
  QtUi ui;
  ModalAnswerer answerer;
  QString label;
  // The callback reads the text through the label that Qt's message box names qt_msgbox_label,
  // then presses OK. Returning true tells the answerer that the dialog has been dealt with.
  answerer.ExpectDialog(QString(), [&label](QDialog* box) {
    label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
    static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    return true;
  });
  ui.Message("/n\rPath Does Not Exist.\r\nDo You Wish\nto go on?  ", "", core::MsgIcon::Warning,
             core::MsgButtons::Ok);
  QCOMPARE(label, QStringLiteral("/n\nPath Does Not Exist.\nDo You Wish\nto go on?  "));

  // Each case gives the buttons asked for, the button the answerer presses, and the result Message
  // must return for that press.
  const struct {
    core::MsgButtons buttons;
    QMessageBox::StandardButton press;
    core::MsgResult result;
  } cases[] = {{core::MsgButtons::YesNo, QMessageBox::Yes, core::MsgResult::Yes},
               {core::MsgButtons::YesNo, QMessageBox::No, core::MsgResult::No},
               {core::MsgButtons::YesNoCancel, QMessageBox::Cancel, core::MsgResult::Cancel},
               {core::MsgButtons::OkCancel, QMessageBox::Ok, core::MsgResult::Ok}};
  for (const auto& c : cases) {
    answerer.ExpectBox(QStringLiteral("Update"), c.press);
    QCOMPARE(ui.Message("Update Sheet Stock Quantities?", "Query", core::MsgIcon::Critical, c.buttons),
             c.result);
  }
  // Answered records each box as its title and text joined by "|". The first entry shows the given
  // title "Query" kept as it was, and Icons shows MsgIcon::Critical turned into Qt's critical
  // icon.
  QCOMPARE(answerer.Answered().front(), QStringLiteral("Query|Update Sheet Stock Quantities?"));
  QCOMPARE(answerer.Icons().front(), QMessageBox::Critical);
  answerer.ExpectBox(QStringLiteral("Nothing"), QMessageBox::Ok);
  // Tell is given an empty title here, and the record below shows the program's own title put in
  // its place.
  ui.Tell("Nothing to say", "");
  QCOMPARE(answerer.Answered().back(), QStringLiteral("Tavolin|Nothing to say"));
  QVERIFY(answerer.Unexpected().isEmpty());
}

// A box closed with Escape rather than a button must still give an answer: No for Yes/No, Cancel
// for Yes/No/Cancel, and Ok when Ok is the only button.
void QtUiTest::boxesClosedOtherwiseAnswerNoOrCancel() {
  QtUi ui;
  const struct {
    core::MsgButtons buttons;
    core::MsgResult result;
  } cases[] = {{core::MsgButtons::YesNo, core::MsgResult::No},
               {core::MsgButtons::YesNoCancel, core::MsgResult::Cancel},
               {core::MsgButtons::Ok, core::MsgResult::Ok}};
  for (const auto& c : cases) {
    // The timer is armed before Message because Message does not return until the box closes.
    // After 50 ms the box is up and running its own event loop, and Escape goes to whichever modal
    // widget is active.
    QTimer::singleShot(50, [] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(ui.Message("Go on?", "Query", core::MsgIcon::Question, c.buttons), c.result);
  }
}

void QtUiTest::fileDialogsListBothCasesOfAPattern() {
  // The parenthesised list in the label is replaced by the pattern in lower case and then upper
  // case, so "*.prc" under "PRC (*.PRC)" gives "PRC (*.prc *.PRC)". A label without parentheses
  // has the list added, and "*.*" has no letters, so it is listed once.
  QCOMPARE(DialogFilters({{"PRC (*.PRC)", {"*.prc"}}}), QStringList{QStringLiteral("PRC (*.prc *.PRC)")});
  QCOMPARE(DialogFilters({{"DXF (*.dxf)", {"*.dxf"}}, {"List Files", {"*.*"}}}),
           (QStringList{QStringLiteral("DXF (*.dxf *.DXF)"), QStringLiteral("List Files (*.*)")}));
  // A mixed-case pattern is kept as given, and its lower-case and upper-case forms follow it.
  QCOMPARE(DialogFilters({{"Mixed", {"*.Cfg"}}}), QStringList{QStringLiteral("Mixed (*.Cfg *.cfg *.CFG)")});

  // The dialog starts in the folder given, and a name typed into its name box comes back with the
  // default extension. The folder is the test's own and empty, so no overwrite question can come.
  const test_support::TempFolder start;
  QtUi ui;
  ModalAnswerer answerer;
  QStringList shown;
  QString folder;
  // The callback keeps the filters and the folder the dialog shows, so they can be checked once it
  // has closed.
  answerer.ExpectDialog(QStringLiteral("FileDialog"), [&](QDialog* d) {
    auto* dialog = static_cast<QFileDialog*>(d);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Typed only once the name box has the keyboard, as it has when the operator types.
    if (name == nullptr || QApplication::focusWidget() != name) return false;
    shown = dialog->nameFilters();
    folder = dialog->directory().absolutePath();
    // Selecting everything first makes the typed name replace whatever the box holds. Return then
    // accepts the dialog as the operator's key would.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("JOB7"));
    QTest::keyClick(name, Qt::Key_Return);
    return true;
  });
  core::Ui::FileChoice choice;
  choice.title = "Save Process List";
  choice.filters = {{"PRC (*.PRC)", {"*.prc"}}};
  // The typed "JOB7" has no extension, so the path that comes back ends in "JOB7.PRC".
  choice.defaultExt = ".PRC";
  choice.startFolder = start.Path();
  const std::optional<std::string> chosen = ui.ChooseFileToSave(choice);
  QVERIFY2(answerer.Unexpected().isEmpty(), qPrintable(answerer.Unexpected().join(QStringLiteral("; "))));
  // Pending counts expectations still waiting, so zero shows the file dialog really appeared and
  // was answered.
  QCOMPARE(answerer.Pending(), 0);
  // Both folders go through absolutePath so that the two paths are compared in the same form.
  const QString startFolder = QDir(QString::fromStdString(start.Path())).absolutePath();
  QCOMPARE(shown, QStringList{QStringLiteral("PRC (*.prc *.PRC)")});
  QCOMPARE(folder, startFolder);
  QVERIFY(chosen.has_value());
  QCOMPARE(QString::fromStdString(*chosen), startFolder + QStringLiteral("/JOB7.PRC"));
}

// Two Busy calls must leave a single override, so one restoreOverrideCursor empties Qt's override
// stack. After that, Normal must remove even an override pushed by someone else on top of Busy,
// leaving none at all.
void QtUiTest::busyPointerIsOneOverrideFullyRestored() {
  QtUi ui;
  ui.SetPointer(core::Pointer::Busy);
  ui.SetPointer(core::Pointer::Busy);
  QVERIFY(QApplication::overrideCursor() != nullptr);
  QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  ui.SetPointer(core::Pointer::Busy);
  QApplication::setOverrideCursor(Qt::CrossCursor);  // someone else's on top
  ui.SetPointer(core::Pointer::Normal);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void QtUiTest::nestNameDialogDrivenByItsControls() {
  QtUi ui;
  ModalAnswerer answerer;
  int cleared = 0;
  QString selected, caption, label;
  // Each call queues one expectation for the next nest-name dialog. When the dialog comes, the
  // callback records its caption, selected text and label, clicks BtnClr and may type. It then
  // presses the named button, or with no button closes the window as the close box would.
  const auto drive = [&](const QString& typed, const char* button) {
    // typed and button are copied into the callback because it runs later, inside AskNestName,
    // after drive has returned.
    answerer.ExpectDialog(QStringLiteral("NestNameDlg"), [&, typed, button](QDialog* d) {
      auto* box = d->findChild<QLineEdit*>(QStringLiteral("NestName"));
      if (!box->hasFocus() && QApplication::focusWidget() != box) return false;  // not activated yet
      caption = d->windowTitle();
      selected = box->selectedText();
      label = d->findChild<QLabel*>(QStringLiteral("lblLabels"))->text();
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("BtnClr")), Qt::LeftButton);
      // A null string means nothing is typed. The "KEEP" case shows the name box then still holds
      // the starting name, so BtnClr runs the clear callback without emptying the box.
      if (!typed.isNull()) box->setText(typed);
      if (button == nullptr) {
        d->close();
      } else {
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
      }
      return true;
    });
  };
  const auto clear = [&cleared] { ++cleared; };

  drive(QStringLiteral(" JOB 7 "), "cmdOK");
  // OK returns the name exactly as typed, spaces included. The starting name was shown fully
  // selected, so typing replaces it.
  QCOMPARE(QString::fromStdString(ui.AskNestName("NEST", clear)), QStringLiteral(" JOB 7 "));
  QCOMPARE(caption, QStringLiteral("Nest Name"));
  QCOMPARE(label, QStringLiteral("Nest as:"));
  QCOMPARE(selected, QStringLiteral("NEST"));
  QCOMPARE(cleared, 1);

  // Cancel and closing the window both return an empty name, whatever was typed.
  drive(QStringLiteral("OTHER"), "cmdCancel");
  QCOMPARE(ui.AskNestName("NEST", clear), std::string());
  drive(QString(), nullptr);
  QCOMPARE(ui.AskNestName("NEST", clear), std::string());
  drive(QString(), "cmdOK");
  QCOMPARE(ui.AskNestName("KEEP", clear), std::string("KEEP"));
  // There were four dialogs with one BtnClr click in each, so the clear callback ran four times.
  QCOMPARE(cleared, 4);
  QVERIFY(answerer.Unexpected().isEmpty());
}

// The scheme is made up so that opening the address fails. The failure must show a box whose text
// contains the address.
void QtUiTest::failedAddressIsReported() {
  QtUi ui;
  ModalAnswerer answerer;
  answerer.ExpectBox(QStringLiteral("nosuchscheme-tavolin:manual"), QMessageBox::Ok);
  ui.OpenUrl("nosuchscheme-tavolin:manual");
  QCOMPARE(answerer.Pending(), 0);
  QVERIFY(answerer.Unexpected().isEmpty());
}

// A 10 ms timer ticks on this thread while the work sleeps for 300 ms. Ticks only grow if this
// thread keeps handling events during the work, so at least 5 of the roughly 30 possible ticks are
// required.
void QtUiTest::longWorkRunsOnAWorkerWhileEventsGoOn() {
  QtUi ui;
  int ticks = 0;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start();
  const QThread* windowThread = QThread::currentThread();
  const QThread* workThread = nullptr;
  int ticksSeenByWork = -1;
  // done is written on the worker thread and read here, so it is atomic.
  std::atomic<bool> done = false;
  ui.RunWhileHandlingEvents([&] {
    workThread = QThread::currentThread();
    QThread::msleep(300);
    ticksSeenByWork = 0;
    done = true;
  });
  // done is already true, which shows RunWhileHandlingEvents returns only after the work has
  // finished.
  QVERIFY(done);
  QVERIFY(workThread != windowThread);
  QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
  QCOMPARE(ticksSeenByWork, 0);

  bool thrown = false;
  try {
    // An exception thrown in the work comes out of RunWhileHandlingEvents on the calling thread
    // with its own type, so the catch below sees it.
    ui.RunWhileHandlingEvents([] { throw std::runtime_error("optimizer failed"); });
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  QVERIFY(thrown);
}

}  // namespace tv::gui

// The moc include below is needed because this source file declares a Q_OBJECT class.
QTEST_MAIN(tv::gui::QtUiTest)
#include "qt_ui_test.moc"
