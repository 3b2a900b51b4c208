#pragma once
// A device that passes every page on to another and counts them: progress of a job
// without the report's band handlers knowing about it.
//
//   TppCountingDevice counted(pdf, [](int pages) { ShowProgress(pages); });
//   report.PrintToDevice(counted);

#include <functional>

#include "report/Device.h"

namespace vazod::report {

class TppCountingDevice : public TppDevice {
  public:
    TppCountingDevice(TppDevice &inner, std::function<void(int pages)> onPage)
        : inner_(inner), onPage_(std::move(onPage)) {}

    bool StartJob(const JobInfo &info) override { return inner_.StartJob(info); }
    void ReceivePage(Page &&page) override {
        inner_.ReceivePage(std::move(page));
        ++pages_;
        if (onPage_) onPage_(pages_);
    }
    void EndJob() override { inner_.EndJob(); }
    void AbortJob() override { inner_.AbortJob(); }

    int Pages() const { return pages_; }

  private:
    TppDevice &inner_;
    std::function<void(int)> onPage_;
    int pages_ = 0;
};

} // namespace vazod::report
