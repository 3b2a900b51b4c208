#pragma once
// Private to the report engine: only its layout and jobs include this header.
// One pass of one report over its records: title, groups, details, summary,
// into a sink: pages (PageSink) or one tall band (CanvasSink, a child
// sub-report inside its parent's band). The run decides what is made and when it
// moves on; the sink holds what was placed and knows the room left.
//
// Placing content is transactional. A band is made, then placed if it fits;
// otherwise what making it changed (running sums, page-band visibility) is
// rolled back, the page is finished and the band is made again on the next page.
// A keep-together group is tried whole without page breaks: if a band of it does
// not fit, the placed content, the running sums, the group state and the
// pipeline position go back to where the group started; if the group would fit
// on an empty page, the page is finished and the group is laid out again on the
// next one, otherwise it stays and breaks where it must. So whenever a page is
// finished, the running sums hold exactly what was placed on the pages.

#include <vector>

#include "core/Variant.h"
#include "report/BandRenderer_p.h"
#include "report/RunSink_p.h"
#include "report/TextComponents.h"

namespace vazod::report {

class PrintJob;
class TppReport;
class TppGroup;
class TppDataPipeline;

class ReportRun {
  public:
    struct GroupState {
        TppGroup *group;
        core::Variant key;
        bool inProgress = false;
    };

    ReportRun(PrintJob &job, TppReport &report);

    // Runs the report into `sink`, then finishes the sink.
    void Run(RunSink &sink);
    // The groups in nesting order, with the ones in progress (the page sink
    // prints their headers again on a new page).
    const std::vector<GroupState> &Groups() const { return groups_; }

  private:
    // What a band's making may change before it is known to fit.
    struct BandMark {
        std::vector<TppDBCalc::State> calcs;
        bool headerVisible = true, footerVisible = true;
    };
    // Everything a keep-together group's layout may change on one page.
    struct Mark {
        BandMark band;
        SinkMark placed;
        std::vector<GroupState> groups;
        int64_t record = 0;
    };

    void LayoutRecords();
    bool LayoutLevel(size_t level, bool allowBreak);
    bool LayoutGroup(size_t level, bool allowBreak);
    bool LayoutGroupBody(size_t level, bool allowBreak);
    bool LayoutDetail(bool allowBreak);
    bool PlaceBand(TppBand *band, bool allowBreak, void (ReportRun::*onAttempt)() = nullptr);
    void AccumulateCalcs();
    core::Variant BreakValue(size_t level) const;
    bool SameGroup(size_t level) const;
    void CollectCalcs(const TppComponentList &list);
    BandMark SaveBand() const;
    void SaveBand(BandMark &m) const;
    void RestoreBand(const BandMark &m);
    Mark Save() const;
    void Restore(const Mark &m);

    PrintJob &job_;
    TppReport &report_;
    BandRenderer renderer_;
    TppDataPipeline *pipeline_;
    TppBand *header_, *footer_;
    std::vector<TppDBCalc *> calcs_;
    std::vector<GroupState> groups_;
    RunSink *sink_ = nullptr; // while running
    // What PlaceBand saves before each band, kept for the next one (PlaceBand never
    // runs inside itself on one run).
    BandMark placeMark_;
};

} // namespace vazod::report
