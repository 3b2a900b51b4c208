/*
 * Sends a job's pages either to the printer itself or, when the printer has an output file name
 * after the dialog, to a PDF device held in file_. StartJob makes that choice and the later calls
 * follow it by testing file_. EndJob or AbortJob closes the job: both tell the progress object and
 * release what the job opened.
 */
#include "report/PrinterDevice.h"

#include <QPrintDialog>

#include "core/Exceptions.h"
#include "report_pdf/PdfFileDevice.h"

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

PrintProgress *&TppPrinterDevice::Progress() {
    static PrintProgress *progress = nullptr;
    return progress;
}

bool TppPrinterDevice::StartJob(const JobInfo &info) {
    made_ = 0;
    printer_.setFullPage(true); // origin at the paper's corner, as the page model has it
    printer_.setDocName(QString::fromStdString(info.documentName));
    // The dialog writes its choices into printer_, so the output file name and the page range are
    // read after it.
    if (showPrintDialog_ && !PrintDialog()(printer_, allowPrintToFile_)) return false;
    if (!printer_.outputFileName().isEmpty()) {
        filePages_ = 0;
        file_ = std::make_unique<TppPdfFileDevice>(printer_.outputFileName().toStdString());
        if (!file_->StartJob(info)) {
            file_.reset();
            return false;
        }
    }
    return true;
}

void TppPrinterDevice::ReceivePage(Page &&page) {
    const int from = printer_.fromPage(), to = printer_.toPage();
    // fromPage is 0 when no range is set, and the page passes. With a range of 3 to 5, page 4
    // prints and page 6 is just counted for the progress below.
    if (from <= 0 || (page.absolutePageNo >= from && page.absolutePageNo <= to)) {
        if (file_) {
            file_->ReceivePage(std::move(page));
            ++filePages_;
        } else {
            pages_.Paint(printer_, page,
                         "Cannot print to \"" + printer_.printerName().toStdString() + "\"");
        }
    }
    if (Progress()) Progress()->Page(++made_);
}

void TppPrinterDevice::EndJob() {
    if (Progress()) Progress()->Ended();
    if (!file_) {
        pages_.End();
        return;
    }
    // Emptied before the call: if EndJob throws, the destructor finds no file_ and does not abort
    // the job as well.
    const std::unique_ptr<TppDevice> file = std::move(file_);
    file->EndJob();
}

void TppPrinterDevice::AbortJob() {
    if (Progress()) Progress()->Ended();
    if (file_) {
        const std::unique_ptr<TppDevice> file = std::move(file_);
        file->AbortJob();
        return;
    }
    if (pages_.Count() > 0) printer_.abort();
    pages_.End();
}

} // namespace vazod::report
