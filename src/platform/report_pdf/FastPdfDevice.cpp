#include "report_pdf/FastPdfDevice.h"

#include <array>
#include <cstdio>
#include <hpdf.h>

#include "core/Exceptions.h"
#include "report_pdf/PdfPageWriter.h"

namespace vazod::report {

// One libharu document and what writing into it needs.
struct FastPdfDevice::Document {
    HPDF_Doc pdf = nullptr;
    HPDF_STATUS error = HPDF_OK, detail = 0;
    Cp1252Encoder encoder;
    std::unique_ptr<PdfFontCache> fonts;
    std::unique_ptr<PdfPageWriter> writer;

    Document() {
        pdf = HPDF_New(&Document::OnError, this);
        if (!pdf) throw core::Exception("Cannot create the PDF document: out of memory");
        fonts = std::make_unique<PdfFontCache>(pdf);
        writer = std::make_unique<PdfPageWriter>(*fonts, encoder);
    }
    ~Document() { HPDF_Free(pdf); }

    // libharu reports through this callback and carries on; the device checks
    // the first error after each step (no exception may cross the C library).
    static void OnError(HPDF_STATUS error, HPDF_STATUS detail, void *self) {
        auto *d = static_cast<Document *>(self);
        if (d->error != HPDF_OK || error == HPDF_STREAM_EOF) return; // EOF ends a read
        d->error = error;
        d->detail = detail;
    }
    void Check(const char *what) const {
        if (error == HPDF_OK) return;
        char code[48];
        std::snprintf(code, sizeof code, " (libharu error 0x%04X, %u)",
                      static_cast<unsigned>(error), static_cast<unsigned>(detail));
        throw core::Exception(std::string("Cannot ") + what + " the PDF" + code);
    }
};

FastPdfDevice::FastPdfDevice(ByteSink &sink) : sink_(sink) {}

FastPdfDevice::~FastPdfDevice() = default;

bool FastPdfDevice::StartJob(const JobInfo &info) {
    doc_ = std::make_unique<Document>();
    pageCount_ = 0;
    HPDF_SetCompressionMode(doc_->pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc_->pdf, HPDF_INFO_TITLE, doc_->encoder.Encode(info.documentName).c_str());
    HPDF_SetInfoAttr(doc_->pdf, HPDF_INFO_CREATOR, "vazod report");
    doc_->Check("start");
    return true;
}

void FastPdfDevice::ReceivePage(Page &&page) {
    if (!doc_) throw core::Exception("A page was sent to the PDF before its job started");
    HPDF_Page pdfPage = HPDF_AddPage(doc_->pdf);
    if (pdfPage) doc_->writer->Write(page, pdfPage);
    doc_->Check("write a page of");
    ++pageCount_;
}

void FastPdfDevice::EndJob() {
    if (!doc_) return;
    const std::unique_ptr<Document> doc = std::move(doc_);
    HPDF_SaveToStream(doc->pdf);
    doc->Check("save");
    std::array<HPDF_BYTE, 64 * 1024> buffer;
    for (;;) {
        HPDF_UINT32 size = buffer.size();
        const HPDF_STATUS status = HPDF_ReadFromStream(doc->pdf, buffer.data(), &size);
        if (status != HPDF_OK && status != HPDF_STREAM_EOF) doc->Check("save");
        if (size > 0) sink_.Write(buffer.data(), size);
        if (status == HPDF_STREAM_EOF || size == 0) break;
    }
}

void FastPdfDevice::AbortJob() {
    doc_.reset();
}

} // namespace vazod::report
