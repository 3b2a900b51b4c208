#include "report/PrintJob_p.h"

#include <malloc.h>

#include <algorithm>

#include "report/CanvasSink_p.h"
#include "report/Device.h"
#include "report/PageSink_p.h"
#include "report/Report.h"
#include "report/ReportRun_p.h"

namespace vazod::report {

PrintJob::PrintJob(TppReport &report, TppDevice &device)
    : report_(report), device_(device), printed_(core::Now()) {}

PrintJob::~PrintJob() {
    for (TppReport *r : reports_) {
        r->lastAbsolutePageNo_ = absolutePageNo_;
        r->job_ = nullptr;
    }
}

void PrintJob::SetPageNo(TppReport &report, int pageNo) {
    report.job_ = this;
    report.pageNo_ = pageNo;
}

void PrintJob::SetPageCount(TppReport &report, int count) {
    report.pageCount_ = count;
}

void PrintJob::DeliverPage(Page &&page) {
    device_.ReceivePage(std::move(page));
    if (++delivered_ % 20 == 0) malloc_trim(0); // a failure only keeps the memory
}

PageContent PrintJob::SpareContent() {
    if (spare_.empty()) return {};
    PageContent content = std::move(spare_.back());
    spare_.pop_back();
    return content;
}

void PrintJob::Recycle(PageContent &&content) {
    // As many as bands are made before one is placed: a band, its child's, theirs.
    constexpr size_t kKept = 16;
    if (spare_.size() >= kKept) return;
    content.fonts.clear();
    content.rects.clear();
    content.lines.clear();
    content.texts.clear();
    spare_.push_back(std::move(content));
}

void PrintJob::Enlist(TppReport &report) {
    if (std::find(reports_.begin(), reports_.end(), &report) == reports_.end())
        reports_.push_back(&report);
}

void PrintJob::Run() {
    if (!device_.StartJob({report_.PrinterSetup.DocumentName})) return;
    try {
        Enlist(report_);
        ReportRun run(*this, report_);
        PageSink pages(*this, report_, run, 0);
        run.Run(pages);
    } catch (...) {
        device_.AbortJob();
        throw;
    }
    device_.EndJob();
}

RenderedBand PrintJob::RenderChild(TppReport &child, const TppReport &parent) {
    Enlist(child);
    ReportRun run(*this, child);
    CanvasSink canvas(*this, parent.PageNo());
    run.Run(canvas);
    return canvas.Take();
}

int PrintJob::RunSection(TppReport &section, int firstPageNo) {
    Enlist(section);
    ReportRun run(*this, section);
    PageSink pages(*this, section, run, firstPageNo);
    run.Run(pages);
    return section.PageNo();
}

} // namespace vazod::report
