#include "report_pdf/FastPdfDevice.h"

#include <vector>

#include "core/Exceptions.h"
#include "report_pdf/PdfPageWriter.h"

namespace vazod::report {

// One PDF file being written.
struct FastPdfDevice::Document {
    explicit Document(ByteSink &sink)
        : writer(sink), catalog(writer.Reserve()), pages(writer.Reserve()), info(writer.Reserve()),
          fonts(writer), painter(fonts, encoder) {}

    PdfObjectWriter writer;
    const int catalog, pages, info;
    EmbeddedFonts fonts;
    Cp1252Encoder encoder;
    PdfPageWriter painter;
    std::string title;
    std::vector<int> pageIds; // a few bytes a page: the page tree's kids
    PdfContent content;       // reused from page to page
    std::vector<const EmbeddedFont *> used;
};

FastPdfDevice::FastPdfDevice(ByteSink &sink) : sink_(sink) {}

FastPdfDevice::~FastPdfDevice() = default;

bool FastPdfDevice::StartJob(const JobInfo &info) {
    doc_ = std::make_unique<Document>(sink_);
    doc_->title = doc_->encoder.Encode(info.documentName);
    return true;
}

void FastPdfDevice::ReceivePage(Page &&page) {
    if (!doc_) throw core::Exception("A page was sent to the PDF before its job started");
    Document &d = *doc_;
    d.content.Clear();
    d.used.clear();
    d.painter.Write(page, d.content, d.used);
    const int contentId = d.writer.Reserve(), pageId = d.writer.Reserve();
    d.writer.Stream(contentId, d.content.Bytes());
    PdfContent dict;
    dict.Raw("<< /Type /Page /Parent ")
        .Num(d.pages)
        .Raw("0 R /MediaBox [0 0 ")
        .Num(page.width * 72.0 / 25400.0)
        .Num(page.height * 72.0 / 25400.0)
        .Raw("] /Resources << /Font << ");
    for (const EmbeddedFont *font : d.used)
        dict.Name(font->resource).Num(font->objectId).Raw("0 R ");
    dict.Raw(">> >> /Contents ").Num(contentId).Raw("0 R >>");
    d.writer.Object(pageId, dict.Bytes());
    d.pageIds.push_back(pageId);
}

void FastPdfDevice::EndJob() {
    if (!doc_) return;
    const std::unique_ptr<Document> doc = std::move(doc_);
    Document &d = *doc;
    d.fonts.Embed();
    std::string kids;
    kids.reserve(d.pageIds.size() * 10);
    for (int id : d.pageIds)
        kids += std::to_string(id) + " 0 R ";
    d.writer.Object(d.pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                 std::to_string(d.pageIds.size()) + " >>");
    d.writer.Object(d.catalog, "<< /Type /Catalog /Pages " + std::to_string(d.pages) + " 0 R >>");
    std::string info = "<< /Title ";
    AppendPdfString(info, d.title); // PDFDocEncoding agrees with CP1252 on letters
    info += " /Creator (vazod report) /Producer (vazod report) >>";
    d.writer.Object(d.info, info);
    d.writer.Finish(d.catalog, d.info);
}

void FastPdfDevice::AbortJob() {
    doc_.reset();
}

} // namespace vazod::report
