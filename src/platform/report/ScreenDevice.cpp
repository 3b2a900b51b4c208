#include "report/ScreenDevice.h"

#include "report/PageCodec.h"

namespace vazod::report {

bool TppScreenDevice::StartJob(const JobInfo &info) {
    {
        const std::lock_guard lock(mutex_);
        info_ = info;
        pages_.clear();
    }
    generating_ = true;
    Changed();
    return true;
}

void TppScreenDevice::ReceivePage(Page &&page) {
    if (cancelled_) throw EGenerationCancelled();
    QByteArray packed = EncodePage(page); // outside the lock: the viewer reads meanwhile
    {
        const std::lock_guard lock(mutex_);
        pages_.push_back(std::move(packed));
    }
    Changed();
}

void TppScreenDevice::EndJob() {
    generating_ = false;
    Changed();
}

void TppScreenDevice::AbortJob() {
    EndJob(); // the pages made so far stay to be shown
}

int TppScreenDevice::PageCount() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(pages_.size());
}

Page TppScreenDevice::PageAt(int index) const {
    QByteArray packed;
    {
        const std::lock_guard lock(mutex_);
        packed = pages_.at(index);
    }
    return DecodePage(packed);
}

size_t TppScreenDevice::StoredBytes() const {
    const std::lock_guard lock(mutex_);
    size_t total = 0;
    for (const QByteArray &p : pages_)
        total += p.size();
    return total;
}

JobInfo TppScreenDevice::Info() const {
    const std::lock_guard lock(mutex_);
    return info_;
}

} // namespace vazod::report
