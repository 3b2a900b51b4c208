#pragma once
// Private to the report engine: only its layout and jobs include this header.
// A report run's pages: each starts with the page header and the headers of the
// groups that continue on it, ends with the page footer, and goes to the job's
// device when finished. A band taller than the room left is split across pages;
// section sub-reports print on pages of their own.

#include <optional>
#include <vector>

#include "report/ReportRun_p.h"
#include "report/RunSink_p.h"

namespace vazod::report {

class PageSink final : public RunSink {
  public:
    // `firstPageNo`: the page number before the first page (0, or the page a
    // section continues from). `run` is the run this sink takes the bands of.
    PageSink(PrintJob &job, TppReport &report, const ReportRun &run, int firstPageNo);

    int PageNo() const override { return pageNo_; }
    void EnsurePage() override;
    bool Fits(Micrometres height) const override;
    bool NewPageGivesRoom() const override { return page_ && !atTop_; }
    void Place(RenderedBand band) override;
    void BreakPage() override;
    void RunSections(const std::vector<TppSubReport *> &sections) override;
    void Finish() override;

    SinkMark Mark() const override;
    void Rewind(const SinkMark &mark) override;
    void MeasureAgainstEmptyPage(bool on) override;

  private:
    void StartPage();
    void FinishPage();
    void Append(RenderedBand &&band);

    PrintJob &job_;
    TppReport &report_;
    const std::vector<ReportRun::GroupState> &groups_;
    BandRenderer renderer_;
    TppBand *header_, *footer_;

    std::optional<Page> page_;
    struct Held {
        size_t rects = 0, lines = 0, texts = 0;
    } held_; // what the last page finished held
    int pageNo_;
    int pagesMade_ = 0;
    Micrometres y_ = 0, bodyTop_ = 0, bodyBottom_ = 0, left_ = 0;
    // Set while measuring whether a group fits on an empty page: the height limit.
    std::optional<Micrometres> measureLimit_;
    bool atTop_ = true;
};

} // namespace vazod::report
