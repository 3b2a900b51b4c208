#pragma once
// The PDF device that writes page models straight into PDF content streams with
// libharu: text as text in Liberation Sans (embedded, only the glyphs used, CP1252
// so Portuguese accents survive), lines and boxes as paths. It paints what
// paintPage() paints, several times faster than QPainter on QPdfWriter.
//
// The document is kept by libharu until EndJob(), which writes it to the sink in
// one go; AbortJob() discards it and writes nothing. No global state and no
// GUI-thread call: a device may run on any thread (one device per thread).

#include <memory>

#include "report/Device.h"
#include "report_pdf/ByteSink.h"

namespace vazod::report {

class FastPdfDevice : public TppDevice {
  public:
    // `sink` must outlive the job; the device never closes it.
    explicit FastPdfDevice(ByteSink &sink);
    ~FastPdfDevice() override;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    // Writes the whole PDF to the sink; throws core::Exception when any write fails.
    void EndJob() override;
    void AbortJob() override;

    int PageCount() const { return pageCount_; }

  private:
    struct Document;
    ByteSink &sink_;
    std::unique_ptr<Document> doc_;
    int pageCount_ = 0;
};

} // namespace vazod::report
