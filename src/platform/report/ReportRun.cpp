#include "report/ReportRun_p.h"

#include <optional>

#include "report/Graphics.h"
#include "report/Pipeline.h"
#include "report/PrintJob_p.h"
#include "report/Report.h"

namespace vazod::report {

ReportRun::ReportRun(PrintJob &job, TppReport &report)
    : job_(job), report_(report), renderer_(job, report), pipeline_(report.DataPipeline),
      header_(report.Band(BandType::Header)), footer_(report.Band(BandType::Footer)) {
    for (BandType t :
         {BandType::Title, BandType::Header, BandType::Detail, BandType::Footer, BandType::Summary})
        if (TppBand *b = report.Band(t)) CollectCalcs(*b);
    for (const auto &g : report.Groups()) {
        CollectCalcs(g->HeaderBand());
        CollectCalcs(g->FooterBand());
        groups_.push_back({g.get(), {}, false});
    }
}

void ReportRun::CollectCalcs(const TppComponentList &list) {
    for (const auto &c : list.Components()) {
        if (c->Kind() == ComponentKind::DBCalc) calcs_.push_back(static_cast<TppDBCalc *>(c.get()));
        if (c->Kind() == ComponentKind::Region) CollectCalcs(static_cast<TppRegion &>(*c));
    }
}

void ReportRun::Run(RunSink &sink) {
    sink_ = &sink;
    job_.SetPageNo(report_, sink.PageNo());
    for (TppDBCalc *c : calcs_)
        c->Reset();
    if (report_.BeforePrint) report_.BeforePrint();
    PlaceBand(report_.Band(BandType::Title), true);
    LayoutRecords();
    PlaceBand(report_.Band(BandType::Summary), true);
    sink.Finish();
    if (report_.AfterPrint) report_.AfterPrint();
    sink_ = nullptr;
}

void ReportRun::LayoutRecords() {
    if (!pipeline_) { // no data: the detail band prints once
        PlaceBand(report_.Band(BandType::Detail), true, &ReportRun::AccumulateCalcs);
        return;
    }
    pipeline_->First();
    while (!pipeline_->Eof())
        LayoutLevel(0, true);
}

bool ReportRun::LayoutLevel(size_t level, bool allowBreak) {
    return level < groups_.size() ? LayoutGroup(level, allowBreak) : LayoutDetail(allowBreak);
}

bool ReportRun::LayoutGroup(size_t level, bool allowBreak) {
    if (groups_[level].group->KeepTogether && allowBreak && sink_->NewPageGivesRoom()) {
        const Mark mark = Save();
        if (LayoutGroupBody(level, false)) return true;
        Restore(mark);
        // Would the group fit on an empty page? If not, moving it gains nothing.
        sink_->MeasureAgainstEmptyPage(true);
        const bool fitsAPage = LayoutGroupBody(level, false);
        sink_->MeasureAgainstEmptyPage(false);
        Restore(mark);
        if (fitsAPage) sink_->BreakPage();
    }
    return LayoutGroupBody(level, allowBreak);
}

bool ReportRun::LayoutGroupBody(size_t level, bool allowBreak) {
    GroupState &state = groups_[level];
    state.key = BreakValue(level);
    for (TppDBCalc *c : calcs_)
        if (c->ResetGroup == state.group) c->Reset();
    if (!PlaceBand(&state.group->HeaderBand(), allowBreak)) return false;
    state.inProgress = true;
    do {
        if (!LayoutLevel(level + 1, allowBreak)) return false;
    } while (!pipeline_->Eof() && SameGroup(level));
    // The footer prints with the group's last record current.
    const int64_t next = pipeline_->RecordIndex();
    pipeline_->GotoRecord(next - 1);
    const bool placed = PlaceBand(&state.group->FooterBand(), allowBreak);
    pipeline_->GotoRecord(next - 1);
    pipeline_->Next();
    state.inProgress = false;
    return placed;
}

bool ReportRun::LayoutDetail(bool allowBreak) {
    if (!PlaceBand(report_.Band(BandType::Detail), allowBreak, &ReportRun::AccumulateCalcs))
        return false;
    pipeline_->Next();
    return true;
}

void ReportRun::AccumulateCalcs() {
    for (TppDBCalc *c : calcs_) {
        TppDataPipeline *p = c->DataPipeline ? c->DataPipeline : pipeline_;
        if (p != pipeline_ || !p) continue;
        c->Accumulate(c->CalcType == DBCalcType::Sum ? p->FieldValue(c->DataField)
                                                     : core::Variant::FromInteger(1));
    }
}

core::Variant ReportRun::BreakValue(size_t level) const {
    const TppGroup &g = *groups_[level].group;
    TppDataPipeline *p = g.DataPipeline ? g.DataPipeline : pipeline_;
    return p->FieldValue(g.BreakName);
}

bool ReportRun::SameGroup(size_t level) const {
    for (size_t l = 0; l <= level; ++l)
        if (!(BreakValue(l) == groups_[l].key)) return false;
    return true;
}

bool ReportRun::PlaceBand(TppBand *band, bool allowBreak, void (ReportRun::*onAttempt)()) {
    if (!band) {
        if (onAttempt) (this->*onAttempt)();
        return true;
    }
    sink_->EnsurePage();
    BandMark &before = placeMark_;
    SaveBand(before);
    if (onAttempt) (this->*onAttempt)();
    std::optional<RenderedBand> made = renderer_.Render(*band);
    if (!made) return true;
    if (!made->sections.empty() && !allowBreak) return false; // a section cannot be tried
    if (!sink_->Fits(made->height)) {
        if (!allowBreak) return false;
        if (sink_->NewPageGivesRoom()) {
            RestoreBand(before);
            sink_->BreakPage();
            if (onAttempt) (this->*onAttempt)();
            made = renderer_.Render(*band);
            if (!made) return true;
        }
    }
    const std::vector<TppSubReport *> sections = made->sections;
    sink_->Place(std::move(*made));
    if (band->AfterPrint) band->AfterPrint();
    sink_->RunSections(sections);
    return true;
}

ReportRun::BandMark ReportRun::SaveBand() const {
    BandMark m;
    SaveBand(m);
    return m;
}

void ReportRun::SaveBand(BandMark &m) const {
    m.calcs.clear();
    for (const TppDBCalc *c : calcs_)
        m.calcs.push_back(c->GetState());
    m.headerVisible = m.footerVisible = true;
    if (header_) m.headerVisible = header_->Visible;
    if (footer_) m.footerVisible = footer_->Visible;
}

void ReportRun::RestoreBand(const BandMark &m) {
    for (size_t i = 0; i < calcs_.size(); ++i)
        calcs_[i]->SetState(m.calcs[i]);
    if (header_) header_->Visible = m.headerVisible;
    if (footer_) footer_->Visible = m.footerVisible;
}

ReportRun::Mark ReportRun::Save() const {
    Mark m;
    m.band = SaveBand();
    m.placed = sink_->Mark();
    m.groups = groups_;
    m.record = pipeline_->RecordIndex();
    return m;
}

void ReportRun::Restore(const Mark &m) {
    RestoreBand(m.band);
    sink_->Rewind(m.placed);
    groups_ = m.groups;
    pipeline_->GotoRecord(m.record);
}

} // namespace vazod::report
