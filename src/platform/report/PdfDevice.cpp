#include "report/PdfDevice.h"

#include "core/Exceptions.h"
#include "report/Fonts.h"

namespace vazod::report {

TppPdfDevice::~TppPdfDevice() {
    AbortJob();
}

bool TppPdfDevice::StartJob(const JobInfo &info) {
    if (fileName_.empty()) throw core::Exception("No file name given for the PDF file");
    info_ = info;
    file_ = std::make_unique<FileOutput>(fileName_);
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(TextMeasurer::LayoutDpi);
    writer_->setTitle(QString::fromStdString(info.documentName));
    writer_->setCreator(QStringLiteral("vazod report"));
    return true;
}

void TppPdfDevice::ReceivePage(Page &&page) {
    pages_.Paint(*writer_, page, "Cannot write the PDF file \"" + fileName_ + "\"");
}

void TppPdfDevice::Close() {
    // Ending the painter writes the PDF's trailer into the temporary file.
    const bool ended = pages_.End();
    writer_.reset();
    if (!ended) throw core::Exception("Cannot write the PDF file \"" + fileName_ + "\"");
}

void TppPdfDevice::EndJob() {
    if (!file_) return;
    try {
        Close();
        file_->Commit();
    } catch (...) {
        file_->Abort();
        file_.reset();
        throw;
    }
    file_.reset();
}

void TppPdfDevice::AbortJob() {
    pages_.End();
    writer_.reset();
    if (file_) file_->Abort();
    file_.reset();
}

} // namespace vazod::report
