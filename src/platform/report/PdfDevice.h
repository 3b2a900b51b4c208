#pragma once
// Writes the pages into a PDF file as they come, at 1200 dpi (the layout
// resolution), fonts embedded.

#include <QPdfWriter>
#include <memory>
#include <string>

#include "report/PageDevice.h"

namespace vazod::report {

class TppPdfDevice : public TppDevice {
  public:
    explicit TppPdfDevice(std::string fileName) : fileName_(std::move(fileName)) {}
    ~TppPdfDevice() override;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;

    int PageCount() const { return pages_.Count(); }

  private:
    std::string fileName_;
    JobInfo info_;
    std::unique_ptr<QPdfWriter> writer_;
    PaintedPages pages_;
};

} // namespace vazod::report
