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
    CanvasSink canvas(parent.PageNo());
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
