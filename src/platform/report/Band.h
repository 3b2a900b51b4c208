#pragma once
// A horizontal strip of the report printed at one point of the run: the title,
// each page's header and footer, a group's header and footer, each record's
// detail, the summary.

#include <functional>

#include "report/Component.h"

namespace vazod::report {

enum class BandType { Title, Header, GroupHeader, Detail, GroupFooter, Footer, Summary };

class TppBand : public TppComponentList {
  public:
    TppBand(BandType type, double height) : Height(height), type_(type) {}
    TppBand(const TppBand &) = delete;
    TppBand &operator=(const TppBand &) = delete;

    BandType Type() const { return type_; }

    double Height; // mm, at design
    // The band is as tall as its tallest stretched content, never less than Height.
    bool GrowsWithContent = false;
    // An invisible band prints nothing and takes no space (an invisible page
    // footer is left out of the page being finished).
    bool Visible = true;
    // BeforePrint runs before the band's content is made, AfterPrint once the band
    // is on the page. A band moved to the next page runs BeforePrint again there.
    std::function<void()> BeforePrint;
    std::function<void()> AfterPrint;

  private:
    BandType type_;
};

} // namespace vazod::report
