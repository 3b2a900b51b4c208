#pragma once
// Private to the report engine: only its layout and jobs include this header.
// One pass of one report over its records: title, groups, details, summary.
//
// Pages mode lays the bands out on pages and hands each finished page to the
// job's device; Canvas mode stacks them into one tall band (a child sub-report
// inside its parent's band).
//
// Placing content is transactional. A band is made, then placed if it fits;
// otherwise what making it changed (running sums, page-band visibility) is
// rolled back, the page is finished and the band is made again on the next page.
// A keep-together group is tried whole without page breaks: if a band of it does
// not fit, the layout cursor, the page content, the running sums, the group
// state and the pipeline position go back to where the group started; if the
// group would fit on an empty page, the page is finished and the group is laid
// out again on the next one, otherwise it stays and breaks where it must. So whenever a
// page is finished, the running sums hold exactly what was placed on the pages.

#include <optional>
#include <vector>

#include "core/Variant.h"
#include "report/BandRenderer_p.h"
#include "report/TextComponents.h"

namespace vazod::report {

class PrintJob;
class TppReport;
class TppGroup;
class TppDataPipeline;

class ReportRun {
  public:
    enum class Mode { Pages, Canvas };
    ReportRun(PrintJob &job, TppReport &report, Mode mode, int firstPageNo);

    void Run();
    RenderedBand TakeCanvas() { return std::move(canvas_); }

  private:
    struct GroupState {
        TppGroup *group;
        core::Variant key;
        bool inProgress = false;
    };
    // What a band's making may change before it is known to fit.
    struct BandMark {
        std::vector<TppDBCalc::State> calcs;
        bool headerVisible = true, footerVisible = true;
    };
    // Everything a keep-together group's layout may change on one page.
    struct Mark {
        BandMark band;
        size_t rects = 0, lines = 0, texts = 0;
        Micrometres y = 0;
        bool atTop = true;
        std::vector<GroupState> groups;
        int64_t record = 0;
    };

    // Traversal (ReportRun.cpp).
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
    void RestoreBand(const BandMark &m);
    Mark Save() const;
    void Restore(const Mark &m);

    // Pages (ReportRunPages.cpp).
    void EnsurePage();
    void StartPage();
    void FinishPage();
    void BreakPage();
    bool Fits(Micrometres height) const;
    void Place(const RenderedBand &band);
    void PlaceSplit(RenderedBand band);
    void RunSections(const std::vector<TppSubReport *> &sections);

    PrintJob &job_;
    TppReport &report_;
    Mode mode_;
    BandRenderer renderer_;
    TppDataPipeline *pipeline_;
    TppBand *header_, *footer_;
    std::vector<TppDBCalc *> calcs_;
    std::vector<GroupState> groups_;

    // Pages mode.
    std::optional<Page> page_;
    int pageNo_;
    int pagesMade_ = 0;
    Micrometres y_ = 0, bodyTop_ = 0, bodyBottom_ = 0, left_ = 0;
    // Set while measuring whether a group fits on an empty page: the height limit.
    std::optional<Micrometres> measureLimit_;
    bool atTop_ = true;
    // Canvas mode.
    RenderedBand canvas_;
};

} // namespace vazod::report
