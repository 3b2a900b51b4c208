#pragma once
// Lines, shapes, regions and sub-reports.

#include <memory>

#include "report/Component.h"

namespace vazod::report {

enum class LinePosition { Top, Bottom, Left, Right };

// A line along one edge of its box: Top/Bottom are horizontal, Left/Right vertical.
class TppLine : public TppComponent {
  public:
    explicit TppLine(std::string name = "", LinePosition position = LinePosition::Top)
        : TppComponent(ComponentKind::Line, std::move(name)), Position(position) {}
    LinePosition Position;
    double Weight = 0.75; // points
    Rgb Color = clBlack;
};

enum class ShapeType { Rectangle };

class TppShape : public TppComponent {
  public:
    explicit TppShape(std::string name = "")
        : TppComponent(ComponentKind::Shape, std::move(name)) {}
    ShapeType Shape = ShapeType::Rectangle;
    bool Filled = true;
    Rgb Brush = clWhite;
    double PenWidth = 0.75; // points; 0 draws no outline
    Rgb Pen = clBlack;
};

// A box that holds components of its own; with Stretch it grows to the tallest
// of them (a child sub-report inside it grows it with its lines).
class TppRegion : public TppComponent, public TppComponentList {
  public:
    explicit TppRegion(std::string name = "")
        : TppComponent(ComponentKind::Region, std::move(name)) {}
    bool Stretch = true;
    double PenWidth = 0; // points; 0: no frame
};

enum class SubReportType {
    Child,  // printed inside its band, which grows with it
    Section // printed after its band, starting on a new page with its own page setup
};

// A report inside a report, with its own pipeline, bands and groups. A child
// sub-report prints its title, group, detail and summary bands in the box of the
// component; a section sub-report prints its whole report on pages of its own.
class TppSubReport : public TppComponent {
  public:
    explicit TppSubReport(std::string name = "", SubReportType type = SubReportType::Child);
    ~TppSubReport() override;
    SubReportType Type;
    // Section: page numbers start again at 1 (absolute page numbers never do).
    bool ResetPageNo = true;
    TppReport &Report() { return *report_; }
    const TppReport &Report() const { return *report_; }

  private:
    std::unique_ptr<TppReport> report_;
};

} // namespace vazod::report
