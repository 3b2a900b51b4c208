#pragma once
// A group of consecutive records with the same value of a break field, with a
// header band before and a footer band after each run of such records.

#include <memory>
#include <string>

#include "report/Band.h"

namespace vazod::report {

class TppDataPipeline;

class TppGroup {
  public:
    explicit TppGroup(std::string breakName)
        : BreakName(std::move(breakName)),
          header_(std::make_unique<TppBand>(BandType::GroupHeader, 0)),
          footer_(std::make_unique<TppBand>(BandType::GroupFooter, 0)) {}

    std::string Name;
    std::string BreakName;                   // the break field
    TppDataPipeline *DataPipeline = nullptr; // null: the report's pipeline
    // The whole group moves to the next page when it does not fit in the rest of
    // the page; a group taller than a page starts at the top of one and breaks.
    bool KeepTogether = false;
    // The header prints again at the top of each page the group continues on.
    bool ReprintOnSubsequentPage = true;

    TppBand &HeaderBand() { return *header_; }
    TppBand &FooterBand() { return *footer_; }

  private:
    std::unique_ptr<TppBand> header_;
    std::unique_ptr<TppBand> footer_;
};

} // namespace vazod::report
