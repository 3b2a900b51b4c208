#include "outputs_register/TermsDevice.h"

namespace vazod::saidas {

bool TermsDevice::StartJob(const report::JobInfo &info) {
    terms_.Restart();
    lastPage_ = 0;
    return inner_.StartJob(info);
}

void TermsDevice::Send(const std::vector<TermSheet> &sheets, int absolutePageNo) {
    for (const TermSheet &sheet : sheets)
        inner_.ReceivePage(layout_.PageOf(sheet, absolutePageNo));
}

void TermsDevice::ReceivePage(report::Page &&page) {
    lastPage_ = page.absolutePageNo;
    Send(terms_.BeforePage(), page.absolutePageNo);
    inner_.ReceivePage(std::move(page));
}

void TermsDevice::EndJob() {
    try {
        Send(terms_.AtEnd(), lastPage_);
    } catch (...) {
        inner_.AbortJob();
        throw;
    }
    inner_.EndJob();
}

} // namespace vazod::saidas
