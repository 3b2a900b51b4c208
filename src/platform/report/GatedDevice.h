#pragma once
// A device that passes every page on to another and, when the job ends, asks `gate`
// first: the job the inner device ends (a file renamed onto its target) is committed
// only when the gate returns; when it throws, the inner job is aborted instead (the
// file removed) and the exception goes on.
//
//   TppGatedDevice gated(pdf, [&] { if (!check.Damage().empty()) throw ...; });
//   report.PrintToDevice(gated);

#include <functional>

#include "report/Device.h"

namespace vazod::report {

class TppGatedDevice : public TppDevice {
  public:
    TppGatedDevice(TppDevice &inner, std::function<void()> gate)
        : inner_(inner), gate_(std::move(gate)) {}

    bool StartJob(const JobInfo &info) override { return inner_.StartJob(info); }
    void ReceivePage(Page &&page) override { inner_.ReceivePage(std::move(page)); }
    void EndJob() override {
        try {
            if (gate_) gate_();
        } catch (...) {
            inner_.AbortJob();
            throw;
        }
        inner_.EndJob();
    }
    void AbortJob() override { inner_.AbortJob(); }

  private:
    TppDevice &inner_;
    std::function<void()> gate_;
};

} // namespace vazod::report
