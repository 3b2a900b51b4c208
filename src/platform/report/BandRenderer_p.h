#pragma once
// Private to the report engine: only its layout and jobs include this header.
// Turns one band and the current record into positioned content: text measured
// and wrapped, memos and regions stretched, child sub-reports printed in place,
// lines and frames that stretch with the band drawn to its final height.

#include <optional>
#include <vector>

#include "report/Band.h"
#include "report/PageModel.h"

namespace vazod::report {

class PrintJob;
class TppSubReport;
class TppReport;

// A band ready to place: content relative to the band's top-left corner.
struct RenderedBand {
    PageContent content;
    Micrometres height = 0;
    std::vector<TppSubReport *> sections; // section sub-reports to print after it
};

class BandRenderer {
  public:
    BandRenderer(PrintJob &job, TppReport &report) : job_(job), report_(report) {}

    // Runs the band's BeforePrint, then makes its content. Nothing when the band
    // is (or its handler made it) invisible.
    std::optional<RenderedBand> Render(TppBand &band);

  private:
    // Renders a list of components at (ox, oy); returns the list's height: the
    // design height, or the tallest content when `grows`.
    Micrometres RenderList(const TppComponentList &list, Micrometres designHeight, bool grows,
                           Micrometres ox, Micrometres oy, RenderedBand &out);
    // Renders one component that does not stretch with its parent; returns its bottom.
    Micrometres RenderComponent(TppComponent &c, Micrometres ox, Micrometres oy, RenderedBand &out);
    void RenderStretching(TppComponent &c, Micrometres ox, Micrometres oy, Micrometres extra,
                          RenderedBand &out);
    void KeepTextClearOfBottom(RenderedBand &band);
    // The width of `text` without its trailing blanks (`advance` is its whole width).
    Micrometres VisibleAdvance(const std::string &text, const FontSpec &font, Micrometres advance);
    void AddText(std::string text, const FontSpec &font, TextAlign align, const Box &box,
                 RenderedBand &out);

    PrintJob &job_;
    TppReport &report_;
};

} // namespace vazod::report
