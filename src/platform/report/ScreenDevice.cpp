#include "report/ScreenDevice.h"

#include "report/PageCodec.h"

namespace vazod::report {

bool TppScreenDevice::StartJob(const JobInfo &info) {
    info_ = info;
    pages_.clear();
    generating_ = true;
    if (OnChange) OnChange();
    return true;
}

void TppScreenDevice::ReceivePage(Page &&page) {
    pages_.push_back(EncodePage(page));
    if (OnChange) OnChange();
}

void TppScreenDevice::EndJob() {
    generating_ = false;
    if (OnChange) OnChange();
}

Page TppScreenDevice::PageAt(int index) const {
    return DecodePage(pages_.at(index));
}

size_t TppScreenDevice::StoredBytes() const {
    size_t total = 0;
    for (const QByteArray &p : pages_)
        total += p.size();
    return total;
}

} // namespace vazod::report
