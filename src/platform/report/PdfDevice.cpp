#include "report/PdfDevice.h"

#include "core/Exceptions.h"
#include "report/Fonts.h"

namespace vazod::report {

TppPdfDevice::~TppPdfDevice() {
    pages_.End();
}

bool TppPdfDevice::StartJob(const JobInfo &info) {
    if (fileName_.empty()) throw core::Exception("No file name given for the PDF file");
    info_ = info;
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(fileName_));
    writer_->setResolution(TextMeasurer::LayoutDpi);
    writer_->setTitle(QString::fromStdString(info.documentName));
    writer_->setCreator(QStringLiteral("vazod report"));
    return true;
}

void TppPdfDevice::ReceivePage(Page &&page) {
    pages_.Paint(*writer_, page, "Cannot write the PDF file \"" + fileName_ + "\"");
}

void TppPdfDevice::EndJob() {
    pages_.End();
    writer_.reset();
}

} // namespace vazod::report
