#pragma once
// Private to the report engine: only its layout and jobs include this header.
// Where a report run puts its bands. The run decides what is made and when a
// band or a keep-together group moves to the next page; the sink holds what was
// placed and knows the room left: pages handed to the job's device one by one
// (PageSink), or one tall band, a child sub-report inside its parent's band
// (CanvasSink).

#include <vector>

#include "report/BandRenderer_p.h"

namespace vazod::report {

class TppSubReport;

// How far the placed content reached, to roll a trial back to.
struct SinkMark {
    size_t rects = 0, lines = 0, texts = 0;
    Micrometres y = 0;
    bool atTop = true;
};

class RunSink {
  public:
    virtual ~RunSink() = default;

    // The report's page number while it runs.
    virtual int PageNo() const = 0;
    // Starts a page when none is open.
    virtual void EnsurePage() = 0;
    virtual bool Fits(Micrometres height) const = 0;
    // Whether a new page gives a band more room: not at the top of a page, and
    // never on a canvas, which has no next page.
    virtual bool NewPageGivesRoom() const = 0;
    // Places a band; a band taller than the room left is split across pages.
    virtual void Place(RenderedBand band) = 0;
    virtual void BreakPage() = 0;
    // Prints the section sub-reports of the band just placed.
    virtual void RunSections(const std::vector<TppSubReport *> &sections) = 0;
    // Ends the run: the last page is finished.
    virtual void Finish() = 0;

    virtual SinkMark Mark() const = 0;
    virtual void Rewind(const SinkMark &mark) = 0;
    // While on, Fits answers whether the content placed since now would fit on
    // an empty page: whether moving a keep-together group to one helps.
    virtual void MeasureAgainstEmptyPage(bool on) = 0;
};

} // namespace vazod::report
