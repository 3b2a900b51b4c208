#pragma once
// The PDF device that writes page models straight into PDF: text as text in
// Liberation Sans (embedded as a subset, CP1252 so Portuguese accents survive),
// lines and boxes as paths. It paints what paintPage() paints, several times
// faster than QPainter on QPdfWriter.
//
// Pages stream: each page goes to the sink as soon as it arrives and only its
// object number is kept, so memory stays flat at any length; the fonts, the page
// tree and the cross-reference table follow in EndJob(). After AbortJob() the
// sink holds an unfinished file, which its owner discards. No global state and
// no GUI-thread call: a device may run on any thread (one device per thread).

#include <memory>

#include "report/Device.h"
#include "report_pdf/ByteSink.h"

namespace vazod::report {

class FastPdfDevice : public TppDevice {
  public:
    // `sink` must outlive the job; the device never closes it. Every failed
    // write throws core::Exception out of the call that made it.
    explicit FastPdfDevice(ByteSink &sink);
    ~FastPdfDevice() override;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

  private:
    struct Document;
    ByteSink &sink_;
    std::unique_ptr<Document> doc_;
};

} // namespace vazod::report
