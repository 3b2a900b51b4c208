#pragma once
// The PDF file of a report: FastPdfDevice writing into an AtomicFile, on a writer
// thread of its own (TppPipelinedDevice) while the job lays out the next pages.
// The file appears complete when the job ends; a failed or aborted job, or a stop
// signal, leaves no file and an older file of that name untouched. With its output
// held, the job's end leaves the file whole and synced under its temporary name until
// Publish renames it (report/HeldOutput.h).
//
//   TppPdfFileDevice pdf("livro.pdf");
//   report.PrintToDevice(pdf);

#include <memory>
#include <string>

#include "report/Device.h"
#include "report/HeldOutput.h"

namespace vazod::report {

class TppPdfFileDevice : public TppDevice, public THeldOutput {
  public:
    explicit TppPdfFileDevice(std::string fileName);
    ~TppPdfFileDevice() override;

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

    // The pages written into the file so far.
    int PageCount() const;
    // The SHA-256 of the file the last job wrote (lower-case hex), summed on the writer
    // thread as its bytes were written: no second read of the file. Empty before a job
    // has ended.
    std::string Sha256() const;

    void HoldOutput(bool hold) override;
    bool Holding() const override;
    std::string HeldFile() const override;
    std::string HeldSha256() const override;
    void Publish() override;
    void Discard() noexcept override;

  private:
    class Writer; // the file and the PDF device, used by the writer thread
    std::string fileName_;
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<TppDevice> pipeline_;
};

} // namespace vazod::report
