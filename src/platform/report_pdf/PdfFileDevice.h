#pragma once
// The PDF file of a report: FastPdfDevice writing into an AtomicFile, on a writer
// thread of its own (TppPipelinedDevice) while the job lays out the next pages.
// The file appears complete when the job ends; a failed or aborted job, or a stop
// signal, leaves no file and an older file of that name untouched.
//
//   TppPdfFileDevice pdf("livro.pdf");
//   report.PrintToDevice(pdf);

#include <memory>
#include <string>

#include "report/Device.h"

namespace vazod::report {

class TppPdfFileDevice : public TppDevice {
  public:
    explicit TppPdfFileDevice(std::string fileName);
    ~TppPdfFileDevice() override;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

    // The pages written into the file so far.
    int PageCount() const;

  private:
    class Writer; // the file and the PDF device, used by the writer thread
    std::string fileName_;
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<TppDevice> pipeline_;
};

} // namespace vazod::report
