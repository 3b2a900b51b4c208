#include "report/PrinterDevice.h"

#include <QPrintDialog>

#include "core/Exceptions.h"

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
    if (file_)
        AbortJob(); // a job that never ended
    else
        pages_.End();
}

bool TppPrinterDevice::StartJob(const JobInfo &info) {
    printer_.setFullPage(true); // origin at the paper's corner, as the page model has it
    printer_.setDocName(QString::fromStdString(info.documentName));
    if (showPrintDialog_ && !PrintDialog()(printer_, allowPrintToFile_)) return false;
    if (!printer_.outputFileName().isEmpty()) {
        // QPrinter writes the file by name: it writes our temporary file instead.
        fileName_ = printer_.outputFileName();
        file_ = std::make_unique<file::AtomicFile>(fileName_.toStdString());
        printer_.setOutputFileName(QString::fromStdString(file_->TemporaryPath().string()));
    }
    return true;
}

void TppPrinterDevice::ReceivePage(Page &&page) {
    const int from = printer_.fromPage(), to = printer_.toPage();
    if (from > 0 && (page.absolutePageNo < from || page.absolutePageNo > to)) return;
    pages_.Paint(printer_, page,
                 "Cannot print to \"" + printer_.printerName().toStdString() + "\"");
}

void TppPrinterDevice::RestoreFileName() {
    if (!file_) return;
    printer_.setOutputFileName(fileName_);
}

void TppPrinterDevice::EndJob() {
    const bool ended = pages_.End();
    if (!file_) return;
    RestoreFileName();
    const std::unique_ptr<file::AtomicFile> file = std::move(file_);
    if (!ended) {
        file->Abort();
        throw core::Exception("Cannot print to \"" + fileName_.toStdString() + "\"");
    }
    file->Commit();
}

void TppPrinterDevice::AbortJob() {
    if (pages_.Count() > 0) printer_.abort();
    pages_.End();
    RestoreFileName();
    if (file_) file_->Abort();
    file_.reset();
}

} // namespace vazod::report
