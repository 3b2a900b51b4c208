#pragma once
// Components a band holds. Properties are public fields, as a report designer
// would set them; sizes are in millimetres from the top-left of the band (or of
// the region that holds the component).

#include <memory>
#include <string>
#include <vector>

#include "report/PageModel.h"

namespace vazod::report {

class TppDataPipeline;
class TppGroup;
class TppReport;

enum class ComponentKind {
    Label,
    DBText,
    DBMemo,
    DBCalc,
    SystemVariable,
    Line,
    Shape,
    Region,
    SubReport
};

class TppComponent {
  public:
    TppComponent(ComponentKind kind, std::string name) : Name(std::move(name)), kind_(kind) {}
    virtual ~TppComponent() = default;
    TppComponent(const TppComponent &) = delete;
    TppComponent &operator=(const TppComponent &) = delete;

    ComponentKind Kind() const { return kind_; }
    void SetBounds(double left, double top, double width, double height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }

    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0; // mm
    bool Visible = true;
    // Grows by as much as the band (or region) grew beyond its design height:
    // vertical lines and frames that must reach the bottom of a stretched band.
    bool StretchWithParent = false;

  private:
    ComponentKind kind_;
};

// Owns an ordered list of components (a band or a region).
class TppComponentList {
  public:
    template <class T, class... Args> T &Add(Args &&...args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T &ref = *c;
        components_.push_back(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<TppComponent>> &Components() const { return components_; }
    // Searches nested regions too; nullptr when absent.
    TppComponent *FindComponent(const std::string &name) const;

  private:
    std::vector<std::unique_ptr<TppComponent>> components_;
};

} // namespace vazod::report
