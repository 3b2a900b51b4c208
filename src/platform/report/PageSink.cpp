#include "report/PageSink_p.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "report/Device.h"
#include "report/Graphics.h"
#include "report/PrintJob_p.h"
#include "report/Report.h"

namespace vazod::report {

namespace {

// Cuts `band` at `cut`: what lies above stays in `band`, the rest is returned,
// moved up to start at 0. Text lines go whole to one side; lines and frames that
// cross the cut are drawn on both.
RenderedBand SplitAt(RenderedBand &band, Micrometres cut) {
    RenderedBand rest;
    rest.height = band.height - cut;
    rest.content.fonts = band.content.fonts;
    PageContent &keep = band.content;

    std::vector<TextRun> texts;
    for (TextRun &t : keep.texts) {
        if (t.box.y >= cut) {
            t.box.y -= cut;
            t.baselineY -= cut;
            rest.content.texts.push_back(std::move(t));
        } else {
            texts.push_back(std::move(t));
        }
    }
    keep.texts = std::move(texts);

    std::vector<LineItem> lines;
    for (const LineItem &l : keep.lines) {
        const Micrometres top = std::min(l.y1, l.y2), bottom = std::max(l.y1, l.y2);
        if (top < cut) {
            LineItem above = l;
            above.y1 = std::min(l.y1, cut);
            above.y2 = std::min(l.y2, cut);
            lines.push_back(above);
        }
        if (top >= cut || bottom > cut) {
            LineItem below = l;
            below.y1 = std::max(l.y1, cut) - cut;
            below.y2 = std::max(l.y2, cut) - cut;
            rest.content.lines.push_back(below);
        }
    }
    keep.lines = std::move(lines);

    std::vector<RectItem> rects;
    for (const RectItem &r : keep.rects) {
        const Micrometres bottom = r.box.y + r.box.h;
        if (r.box.y < cut) {
            RectItem above = r;
            above.box.h = std::min(bottom, cut) - r.box.y;
            rects.push_back(above);
        }
        if (bottom > cut) {
            RectItem below = r;
            below.box.y = std::max(r.box.y, cut) - cut;
            below.box.h = bottom - cut - below.box.y;
            rest.content.rects.push_back(below);
        }
    }
    keep.rects = std::move(rects);
    band.height = cut;
    return rest;
}

// Where to cut a band with `room` left on the page: above the first text line
// that does not fit, but never at 0, so every cut makes progress.
Micrometres CutFor(const RenderedBand &band, Micrometres room) {
    Micrometres cut = room;
    for (const TextRun &t : band.content.texts)
        if (t.box.y + t.box.h > room && t.box.y > 0) cut = std::min(cut, t.box.y);
    return std::max<Micrometres>(cut, 1);
}

} // namespace

PageSink::PageSink(PrintJob &job, TppReport &report, const ReportRun &run, int firstPageNo)
    : job_(job), report_(report), groups_(run.Groups()), renderer_(job, report),
      header_(report.Band(BandType::Header)), footer_(report.Band(BandType::Footer)),
      pageNo_(firstPageNo) {}

void PageSink::EnsurePage() {
    if (!page_) StartPage();
}

void PageSink::StartPage() {
    const TppPageSetup &setup = report_.PrinterSetup;
    ++pageNo_;
    ++pagesMade_;
    job_.NextAbsolutePageNo();
    job_.SetPageNo(report_, pageNo_);
    page_.emplace();
    // Room for as much as the page before held: pages of one report are much alike.
    page_->rects.reserve(held_.rects);
    page_->lines.reserve(held_.lines);
    page_->texts.reserve(held_.texts);
    page_->width = MmToUm(setup.PrintedWidth());
    page_->height = MmToUm(setup.PrintedHeight());
    page_->pageNo = pageNo_;
    page_->absolutePageNo = job_.AbsolutePageNo();
    left_ = MmToUm(setup.MarginLeft);
    y_ = MmToUm(setup.MarginTop);
    bodyBottom_ =
        page_->height - MmToUm(setup.MarginBottom) - (footer_ ? MmToUm(footer_->Height) : 0);

    if (header_) {
        if (std::optional<RenderedBand> made = renderer_.Render(*header_)) {
            Append(std::move(*made));
            if (header_->AfterPrint) header_->AfterPrint();
        }
    }
    for (const ReportRun::GroupState &g : groups_) {
        if (!g.inProgress || !g.group->ReprintOnSubsequentPage) continue;
        TppBand &band = g.group->HeaderBand();
        if (std::optional<RenderedBand> made = renderer_.Render(band)) {
            Append(std::move(*made));
            if (band.AfterPrint) band.AfterPrint();
        }
    }
    if (y_ >= bodyBottom_)
        throw core::Exception("Report \"" + report_.Name +
                              "\": the page header and footer leave no room on the page");
    bodyTop_ = y_;
    atTop_ = true;
}

void PageSink::FinishPage() {
    if (footer_) {
        if (std::optional<RenderedBand> made = renderer_.Render(*footer_)) {
            const Micrometres top =
                page_->height - MmToUm(report_.PrinterSetup.MarginBottom) - MmToUm(footer_->Height);
            page_->Append(std::move(made->content), left_, top);
            job_.Recycle(std::move(made->content));
            if (footer_->AfterPrint) footer_->AfterPrint();
        }
    }
    held_ = {page_->rects.size(), page_->lines.size(), page_->texts.size()};
    Page finished = std::move(*page_);
    page_.reset();
    job_.DeliverPage(std::move(finished));
}

void PageSink::BreakPage() {
    FinishPage();
    StartPage();
}

void PageSink::Finish() {
    if (pagesMade_ == 0) EnsurePage(); // a report always has a page
    if (page_) FinishPage();
    PrintJob::SetPageCount(report_, pageNo_);
}

bool PageSink::Fits(Micrometres height) const {
    return y_ + height <= (measureLimit_ ? *measureLimit_ : bodyBottom_);
}

void PageSink::Append(RenderedBand &&band) {
    if (band.height > 0 || !band.content.Empty()) atTop_ = false;
    page_->Append(std::move(band.content), left_, y_);
    job_.Recycle(std::move(band.content));
    y_ += band.height;
}

void PageSink::Place(RenderedBand band) {
    while (!Fits(band.height)) {
        RenderedBand rest = SplitAt(band, CutFor(band, bodyBottom_ - y_));
        Append(std::move(band));
        BreakPage();
        band = std::move(rest);
    }
    Append(std::move(band));
}

void PageSink::RunSections(const std::vector<TppSubReport *> &sections) {
    for (TppSubReport *s : sections) {
        if (!s->Visible) continue;
        if (page_) FinishPage();
        const int last = job_.RunSection(s->Report(), s->ResetPageNo ? 0 : pageNo_);
        if (!s->ResetPageNo) pageNo_ = last;
        job_.SetPageNo(report_, pageNo_);
    }
}

SinkMark PageSink::Mark() const {
    return {page_->rects.size(), page_->lines.size(), page_->texts.size(), y_, atTop_};
}

void PageSink::Rewind(const SinkMark &m) {
    page_->rects.resize(m.rects);
    page_->lines.resize(m.lines);
    page_->texts.resize(m.texts);
    y_ = m.y;
    atTop_ = m.atTop;
}

void PageSink::MeasureAgainstEmptyPage(bool on) {
    if (on)
        measureLimit_ = y_ + (bodyBottom_ - bodyTop_);
    else
        measureLimit_.reset();
}

} // namespace vazod::report
