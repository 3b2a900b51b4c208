#pragma once
// The reference PDF device: paintPage() on QPdfWriter, at 1200 dpi (the layout
// resolution), fonts embedded. PDF files are written with TppPdfFileDevice
// (report_pdf/), several times faster; the tests compare the two, text and
// pixels. The device owns its file: the pages go to a temporary file beside the
// target, which is renamed onto it only when the job ends with every byte written
// and synced; an aborted or failed job deletes it and leaves an older file of that
// name untouched.

#include <QPdfWriter>
#include <memory>
#include <string>

#include "report/FileOutput.h"
#include "report/PageDevice.h"

namespace vazod::report {

class TppPdfDevice : public TppDevice {
  public:
    explicit TppPdfDevice(std::string fileName) : fileName_(std::move(fileName)) {}
    ~TppPdfDevice() override;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

    int PageCount() const { return pages_.Count(); }

  private:
    void Close();

    std::string fileName_;
    JobInfo info_;
    std::unique_ptr<FileOutput> file_;
    std::unique_ptr<QPdfWriter> writer_;
    PaintedPages pages_;
};

} // namespace vazod::report
