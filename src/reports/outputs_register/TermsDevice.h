#pragma once
// Passes the register's pages on to a device with the book's terms between them:
// each page goes out after the terms due before it, and the last book's closing term
// after the last page. The register's page header is numbered before its page goes
// out, so the book of each page is known when it arrives.

#include <memory>

#include "outputs_register/BookTerms.h"
#include "outputs_register/TermsLayout.h"
#include "report/Device.h"

namespace vazod::saidas {

class TermsDevice : public report::TppDevice {
  public:
    TermsDevice(report::TppDevice &inner, BookTerms &terms, TermsLayout &layout)
        : inner_(inner), terms_(terms), layout_(layout) {}

    bool StartJob(const report::JobInfo &info) override;
    void ReceivePage(report::Page &&page) override;
    void EndJob() override;
    void AbortJob() override { inner_.AbortJob(); }

  private:
    void Send(const std::vector<TermSheet> &sheets, int absolutePageNo);

    report::TppDevice &inner_;
    BookTerms &terms_;
    TermsLayout &layout_;
    int lastPage_ = 0;
};

// A device that only lets the pages be made: a pass that counts a book's sheets.
class DiscardingDevice : public report::TppDevice {
  public:
    bool StartJob(const report::JobInfo &) override { return true; }
    void ReceivePage(report::Page &&) override {}
    void EndJob() override {}
};

} // namespace vazod::saidas
