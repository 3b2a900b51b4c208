#pragma once
// Private to the report engine: only its layout and jobs include this header.
// One generation of a report into one device: the measurer, the absolute page
// count shared by the report and its section sub-reports, the print date.

#include <vector>

#include "core/DateTime.h"
#include "report/BandRenderer_p.h"
#include "report/Fonts.h"
#include "report/PageModel.h"

namespace vazod::report {

class TppDevice;
class TppReport;

class PrintJob {
  public:
    PrintJob(TppReport &report, TppDevice &device);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Generates every page into the device. Exceptions from handlers and
    // pipelines end the job (the device is told) and propagate.
    void Run();

    TextMeasurer &Measurer() { return measurer_; }
    // Hands a finished page to the device; every 20th page gives the memory freed
    // by the pages before it back to the system.
    void DeliverPage(Page &&page);
    core::TDateTime PrintDateTime() const { return printed_; }
    int AbsolutePageNo() const { return absolutePageNo_; }
    int NextAbsolutePageNo() { return ++absolutePageNo_; }
    // The page number `report`'s handlers see while this job runs it.
    void SetPageNo(TppReport &report, int pageNo);
    // The page count of `report`'s run just completed.
    static void SetPageCount(TppReport &report, int count);

    // Prints a child sub-report's report, with `parent`'s page numbers, into a
    // band of unlimited height.
    RenderedBand RenderChild(TppReport &child, const TppReport &parent);
    // Prints a section sub-report's report on pages of its own.
    int RunSection(TppReport &section, int firstPageNo);

    // The vectors of a band already placed, emptied, for the next band to fill: a
    // band's texts, lines and fonts are not allocated anew for every band.
    PageContent SpareContent();
    // Keeps `content`'s room (not its items) for a later band.
    void Recycle(PageContent &&content);

  private:
    void Enlist(TppReport &report);

    TppReport &report_;
    TppDevice &device_;
    int delivered_ = 0;
    TextMeasurer measurer_;
    core::TDateTime printed_;
    int absolutePageNo_ = 0;
    std::vector<TppReport *> reports_; // every report that took part, to release
    std::vector<PageContent> spare_;   // see SpareContent
};

} // namespace vazod::report
