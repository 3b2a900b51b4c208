#pragma once
// Where finished pages go. The engine hands each page over as soon as it is made
// and keeps nothing, so a device that does not keep pages (printer, PDF file)
// prints a report of any length in flat memory.

#include <string>

#include "report/PageModel.h"

namespace vazod::report {

struct JobInfo {
    std::string documentName;
};

class TppDevice {
  public:
    virtual ~TppDevice() = default;
    // False cancels the job before any page is made (a cancelled print dialog).
    virtual bool StartJob(const JobInfo &info) = 0;
    virtual void ReceivePage(Page &&page) = 0;
    virtual void EndJob() = 0;
    // Generation failed: release what StartJob took; the job's output is unfinished.
    virtual void AbortJob() { EndJob(); }
};

} // namespace vazod::report
