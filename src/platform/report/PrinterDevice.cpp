/*
 * Sends a job's pages either to a painter on the printer or, when the printer has an output file
 * name, to a PDF file device. The choice is made once in StartJob, and file_ being set marks it
 * for the calls that follow. With output held, EndJob parks the job and exactly one of Publish or
 * Discard settles it; a new job or the destructor discards whatever is still held.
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

// What the user is told when the chosen printer takes no page.
std::string CannotPrintOn(const QPrinter &printer) {
    const std::string name = printer.printerName().toStdString();
    if (name.empty())
        return "Nenhuma impressora disponível: instale uma impressora ou escolha imprimir em "
               "arquivo (PDF).";
    return "Não foi possível imprimir na impressora \"" + name + "\".";
}

} // namespace

std::function<bool(QPrinter &, bool)> &TppPrinterDevice::PrintDialog() {
    static std::function<bool(QPrinter &, bool)> dialog = ShowSystemPrintDialog;
    return dialog;
}

TppPrinterDevice::~TppPrinterDevice() {
    if (file_)
        AbortJob(); // a job that never ended
    else if (holding_)
        Discard();
    else
        pages_.End();
}

PrintProgress *&TppPrinterDevice::Progress() {
    static PrintProgress *progress = nullptr;
    return progress;
}

bool TppPrinterDevice::StartJob(const JobInfo &info) {
    if (holding_) Discard(); // an earlier job's output never published
    made_ = 0;
    printer_.setFullPage(true); // origin at the paper's corner, as the page model has it
    printer_.setDocName(QString::fromStdString(info.documentName));
    // The dialog comes before the checks below because it may change the printer or choose a file.
    if (showPrintDialog_ && !PrintDialog()(printer_, allowPrintToFile_)) return false;
    // Without a printer nothing could be printed: said before any page is made.
    if (printer_.outputFileName().isEmpty() && printer_.printerName().isEmpty())
        throw core::Exception(CannotPrintOn(printer_));
    if (!printer_.outputFileName().isEmpty()) {
        filePages_ = 0;
        file_ = std::make_unique<TppPdfFileDevice>(printer_.outputFileName().toStdString());
        // Passed on before the file job starts, so the file's own end holds back its output too.
        file_->HoldOutput(hold_);
        if (!file_->StartJob(info)) {
            file_.reset();
            return false;
        }
    }
    return true;
}

void TppPrinterDevice::ReceivePage(Page &&page) {
    const int from = printer_.fromPage(), to = printer_.toPage();
    // A first page of 0 means no range was chosen and all pages go out. With 3 to 5, only absolute
    // pages 3, 4 and 5 do, though progress still counts the others.
    if (from <= 0 || (page.absolutePageNo >= from && page.absolutePageNo <= to)) {
        if (file_) {
            file_->ReceivePage(std::move(page));
            ++filePages_;
        } else {
            pages_.Paint(printer_, page, CannotPrintOn(printer_));
        }
    }
    if (Progress()) Progress()->Page(++made_);
}

void TppPrinterDevice::EndJob() {
    if (Progress()) Progress()->Ended();
    if (!file_) {
        // When the range selected no page there is nothing to hold, and the job ends at once.
        if (hold_ && pages_.Count() > 0) {
            holding_ = true; // the painter ends, and the job goes, in Publish
            return;
        }
        pages_.End();
        return;
    }
    // Taken out of the member first, so if its EndJob throws, the file device is destroyed here
    // and the destructor finds no job to abort.
    std::unique_ptr<TppPdfFileDevice> file = std::move(file_);
    file->EndJob();
    if (hold_) {
        heldFile_ = std::move(file);
        holding_ = true;
    }
}

std::string TppPrinterDevice::HeldFile() const {
    return heldFile_ ? heldFile_->HeldFile() : "";
}

std::string TppPrinterDevice::HeldSha256() const {
    return heldFile_ ? heldFile_->HeldSha256() : "";
}

void TppPrinterDevice::Publish() {
    if (!holding_) throw core::Exception("No print job held");
    // Cleared before the attempt: a failed Publish cannot be repeated or discarded afterwards.
    holding_ = false;
    if (heldFile_) {
        const std::unique_ptr<TppPdfFileDevice> file = std::move(heldFile_);
        file->Publish();
        return;
    }
    if (!pages_.End()) throw core::Exception(CannotPrintOn(printer_));
}

void TppPrinterDevice::Discard() noexcept {
    if (!holding_) return;
    holding_ = false;
    if (heldFile_) {
        heldFile_.reset(); // the file is deleted
        return;
    }
    // This must precede End, since ending the painter is what sends the job, as Publish does.
    printer_.abort(); // the spooled pages are dropped, nothing is sent
    pages_.End();
}

void TppPrinterDevice::AbortJob() {
    if (Progress()) Progress()->Ended();
    if (file_) {
        const std::unique_ptr<TppPdfFileDevice> file = std::move(file_);
        file->AbortJob();
        return;
    }
    // The printer is only told to abort once a page has been painted on it.
    if (pages_.Count() > 0) printer_.abort();
    pages_.End();
}

} // namespace vazod::report
