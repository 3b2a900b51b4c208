#include "report/PrinterDevice.h"

#include <QPrintDialog>

namespace vazod::report {

namespace {

bool ShowSystemPrintDialog(QPrinter &printer, bool allowPrintToFile) {
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::function<bool(QPrinter &, bool)> &TppPrinterDevice::PrintDialog() {
    static std::function<bool(QPrinter &, bool)> dialog = ShowSystemPrintDialog;
    return dialog;
}

TppPrinterDevice::~TppPrinterDevice() {
    pages_.End();
}

bool TppPrinterDevice::StartJob(const JobInfo &info) {
    printer_.setFullPage(true); // origin at the paper's corner, as the page model has it
    printer_.setDocName(QString::fromStdString(info.documentName));
    if (showPrintDialog_ && !PrintDialog()(printer_, allowPrintToFile_)) return false;
    return true;
}

void TppPrinterDevice::ReceivePage(Page &&page) {
    const int from = printer_.fromPage(), to = printer_.toPage();
    if (from > 0 && (page.absolutePageNo < from || page.absolutePageNo > to)) return;
    pages_.Paint(printer_, page,
                 "Cannot print to \"" + printer_.printerName().toStdString() + "\"");
}

void TppPrinterDevice::EndJob() {
    pages_.End();
}

void TppPrinterDevice::AbortJob() {
    if (pages_.Count() > 0) printer_.abort();
    pages_.End();
}

} // namespace vazod::report
