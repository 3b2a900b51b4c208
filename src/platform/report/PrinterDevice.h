#pragma once
// Sends the pages to a printer (CUPS through QPrinter) as they come, after the
// system print dialog unless it is switched off. A page range chosen in the
// dialog selects pages by their absolute page number. Printing to a file (chosen in
// the dialog) writes the PDF with the PDF file device: the file appears complete
// when the job ends, and an aborted job leaves the older file as it was. With its
// output held (report/HeldOutput.h) the job's end sends nothing: Publish sends the
// painted job (or renames the file), Discard drops it.

#include <QPrinter>
#include <functional>
#include <memory>

#include "report/HeldOutput.h"
#include "report/PageDevice.h"
#include "report_pdf/PdfFileDevice.h"

namespace vazod::report {

// Told how a printer job goes, for a window's progress box. Page may throw (an
// abort) to stop the job: the device then aborts it as for any other failure.
class PrintProgress {
  public:
    virtual ~PrintProgress() = default;
    virtual void Page(int pagesMade) = 0; // after each page made, from 1 in each job
    virtual void Ended() = 0;             // the job ended, was aborted or never started
};

class TppPrinterDevice : public TppDevice, public THeldOutput {
  public:
    TppPrinterDevice(QPrinter &printer, bool showPrintDialog, bool allowPrintToFile = false)
        : printer_(printer), showPrintDialog_(showPrintDialog),
          allowPrintToFile_(allowPrintToFile) {}
    ~TppPrinterDevice() override;

    // Shows the print dialog; false when the user cancels. Replaceable for tests
    // and for hosts with their own dialog.
    static std::function<bool(QPrinter &, bool allowPrintToFile)> &PrintDialog();
    // Told of every job's progress; none by default (the batch command counts pages
    // itself). Set by the windows' program.
    static PrintProgress *&Progress();

    bool StartJob(const JobInfo &info) override;
    void ReceivePage(Page &&page) override;
    void EndJob() override;
    void AbortJob() override;

    int PageCount() const { return pages_.Count() + filePages_; }

    void HoldOutput(bool hold) override { hold_ = hold; }
    bool Holding() const override { return holding_; }
    std::string HeldFile() const override;
    std::string HeldSha256() const override;
    void Publish() override;
    void Discard() noexcept override;

  private:
    QPrinter &printer_;
    bool showPrintDialog_;
    bool allowPrintToFile_;
    PaintedPages pages_;
    std::unique_ptr<TppPdfFileDevice> file_;     // printing to a file
    std::unique_ptr<TppPdfFileDevice> heldFile_; // a file job's end held
    int filePages_ = 0;
    bool hold_ = false, holding_ = false;
    int made_ = 0; // pages received in this job, printed or outside the range
};

} // namespace vazod::report
