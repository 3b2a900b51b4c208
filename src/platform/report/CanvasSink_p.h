#pragma once
// Private to the report engine: only its layout and jobs include this header.
// A child sub-report's bands stacked into one band of unlimited height, which the
// parent places inside its own band and breaks across its pages.

#include <utility>

#include "report/PrintJob_p.h"
#include "report/RunSink_p.h"

namespace vazod::report {

class CanvasSink final : public RunSink {
  public:
    // `pageNo`: the parent's page, the one the child's handlers see.
    CanvasSink(PrintJob &job, int pageNo) : job_(job), pageNo_(pageNo) {
        canvas_.content = job.SpareContent();
    }

    RenderedBand Take() { return std::move(canvas_); }

    int PageNo() const override { return pageNo_; }
    void EnsurePage() override {}
    bool Fits(Micrometres) const override { return true; }
    bool NewPageGivesRoom() const override { return false; }
    void Place(RenderedBand band) override {
        canvas_.content.Append(std::move(band.content), 0, canvas_.height);
        canvas_.height += band.height;
        job_.Recycle(std::move(band.content));
    }
    void BreakPage() override {} // every band fits: never asked
    // A section prints on pages of its own, which a canvas has not: sections
    // inside a child sub-report are left out.
    void RunSections(const std::vector<TppSubReport *> &) override {}
    void Finish() override {}

    SinkMark Mark() const override {
        return {canvas_.content.rects.size(), canvas_.content.lines.size(),
                canvas_.content.texts.size(), canvas_.height, false};
    }
    void Rewind(const SinkMark &m) override {
        canvas_.content.rects.resize(m.rects);
        canvas_.content.lines.resize(m.lines);
        canvas_.content.texts.resize(m.texts);
        canvas_.height = m.y;
    }
    void MeasureAgainstEmptyPage(bool) override {}

  private:
    PrintJob &job_;
    int pageNo_;
    RenderedBand canvas_;
};

} // namespace vazod::report
