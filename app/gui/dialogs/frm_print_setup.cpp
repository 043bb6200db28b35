/*
 * Connects the Printer Setup dialog to its form logic and to the program's printer.
 * QtPrinterAccess answers the form from QPrinterInfo and changes the shared ProgramPrinter,
 * reporting each refused change as SetResult::Unsupported. FrmPrintSetup builds four combo boxes
 * and a summary label. Load runs the form's Form_Load, fills the lists and shows the form's state,
 * and every pick is passed to the form as a list index before the whole dialog is shown again from
 * the form. Until Load succeeds the lists are empty, so the dialog is not meant to be shown before
 * it.
 */
#include "gui/dialogs/frm_print_setup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/base/qt_text.h"
#include "gui/printing/paper_sources.h"

namespace tv::gui {
namespace {

void Fill(QComboBox* box, const std::vector<std::string>& items) {
  // Clearing first makes a refill replace the list rather than add to it; items keep the vector's
  // order, so a list row matches the form's index.
  box->clear();
  for (const auto& item : items) box->addItem(Q(item));
}

}  // namespace

std::vector<std::string> QtPrinterAccess::PrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::string QtPrinterAccess::CurrentDeviceName() {
  return current_.printer.printerName().toStdString();
}

void QtPrinterAccess::SelectPrinter(const std::string& deviceName) {
  current_.printer.setPrinterName(Q(deviceName));
  // Whenever the printer changes, the current state goes through KeepOfferedBin for the newly
  // named printer.
  KeepOfferedBin(current_);
}

printing::SetResult QtPrinterAccess::SetOrientation(int code, std::string&) {
  // Qt's setPageOrientation returns false when the printer refuses, which becomes Unsupported.
  return current_.printer.setPageOrientation(PageOrientationOfCode(code)) ? printing::SetResult::Done
                                                                          : printing::SetResult::Unsupported;
}

printing::SetResult QtPrinterAccess::SetPaperSize(int code, std::string&) {
  const QPageSize size = PageSizeOfCode(code);
  if (!size.isValid()) return printing::SetResult::Unsupported;
  // A null QPrinterInfo, or a printer taking custom sizes, skips the check; otherwise the code
  // must match one of the sizes the printer lists, or it is refused before setPageSize is tried.
  const QPrinterInfo info(current_.printer);
  if (!info.isNull() && !info.supportsCustomPageSizes()) {
    bool offered = false;
    for (const QPageSize& supported : info.supportedPageSizes())
      offered = offered || CodeOfPageSize(supported) == code;
    if (!offered) return printing::SetResult::Unsupported;
  }
  return current_.printer.setPageSize(size) ? printing::SetResult::Done : printing::SetResult::Unsupported;
}

printing::SetResult QtPrinterAccess::SetPaperBin(int code, std::string&) {
  // Only a bin whose tray the printer offers is stored, and it is kept in ProgramPrinter rather
  // than set on the QPrinter here.
  if (TrayOfBin(current_.printer, code) != BinTray::Offered) return printing::SetResult::Unsupported;
  current_.paperBin = code;
  return printing::SetResult::Done;
}

printing::PrinterFacts QtPrinterAccess::Facts() {
  return FactsOf(current_);
}

FrmPrintSetup::FrmPrintSetup(core::Ui& ui, printing::PrinterAccess& printer, QWidget* parent)
    : QDialog(parent), form_(ui, printer) {
  setObjectName(QStringLiteral("frmPrintSetup"));
  setWindowTitle(QString::fromUtf8(printing::PrintSetupForm::kCaption));
  auto make = [this](const char* name) {
    // Each box is parented to the dialog, which owns and deletes it.
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromUtf8(name));
    return box;
  };
  cmbPrinters_ = make("cmbPrinters");
  cmbOrientation_ = make("cmbOrientation");
  cmbSize_ = make("cmbSize");
  cmbBins_ = make("cmbBins");
  label1_ = new QLabel(this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Printer:"), cmbPrinters_);
  fields->addRow(QStringLiteral("Orientation:"), cmbOrientation_);
  fields->addRow(QStringLiteral("Paper size:"), cmbSize_);
  fields->addRow(QStringLiteral("Paper bin:"), cmbBins_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(label1_);
  layout->addWidget(cmdOK, 0, Qt::AlignRight);

  // Only the operator's picks reach the form; showing its state changes the lists too.
  auto pick = [this](QComboBox* box, void (printing::PrintSetupForm::*choose)(int)) {
    // activated fires only for the operator's choices, not for setCurrentIndex in ShowForm, so
    // redrawing the form cannot feed back into it; the form's handler is reached through the
    // member pointer.
    connect(box, &QComboBox::activated, this, [this, choose](int index) {
      (form_.*choose)(index);
      ShowForm();
    });
  };
  pick(cmbPrinters_, &printing::PrintSetupForm::cmbPrinters_Click);
  pick(cmbOrientation_, &printing::PrintSetupForm::cmbOrientation_Click);
  pick(cmbSize_, &printing::PrintSetupForm::cmbSize_Click);
  pick(cmbBins_, &printing::PrintSetupForm::cmbBins_Change);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

bool FrmPrintSetup::Load() {
  // On failure the boxes stay empty.
  if (!form_.Form_Load()) return false;
  Fill(cmbPrinters_, form_.Printers());
  Fill(cmbOrientation_, form_.Orientations());
  Fill(cmbSize_, form_.Sizes());
  Fill(cmbBins_, form_.Bins());
  ShowForm();
  return true;
}

void FrmPrintSetup::ShowForm() {
  // An index of -1 from the form leaves that box with no current item.
  cmbPrinters_->setCurrentIndex(form_.PrinterIndex());
  cmbOrientation_->setCurrentIndex(form_.OrientationIndex());
  cmbSize_->setCurrentIndex(form_.SizeIndex());
  cmbBins_->setCurrentIndex(form_.BinIndex());
  QString summary = Q(form_.Summary());
  // CR LF line ends become LF so the label shows no extra breaks, and trimmed drops whitespace at
  // both ends.
  summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  label1_->setText(summary.trimmed());
}

}  // namespace tv::gui
