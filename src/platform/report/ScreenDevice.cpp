#include "report/ScreenDevice.h"

#include "report/PageCodec.h"

namespace vazod::report {

bool TppScreenDevice::StartJob(const JobInfo &) {
    {
        const std::lock_guard lock(mutex_);
        if (mode_ == Mode::Again) {
            next_ = 0;
            earlier_ = pages_.size();
            replaced_ = 0;
        } else {
            pages_.clear();
            provisional_ = false;
        }
    }
    generating_ = true;
    Changed();
    return true;
}

void TppScreenDevice::ReceivePage(Page &&page) {
    if (cancelled_) throw EGenerationCancelled();
    QByteArray packed = EncodePage(page); // outside the lock: the viewer reads meanwhile
    bool headDone = false;
    {
        const std::lock_guard lock(mutex_);
        if (mode_ == Mode::Again && next_ < earlier_) {
            QByteArray &earlier = pages_[next_];
            if (earlier != packed) {
                earlier = std::move(packed);
                ++replaced_;
                ++revision_;
            }
        } else {
            pages_.push_back(std::move(packed));
        }
        ++next_;
        headDone = mode_ == Mode::Head && pages_.size() >= static_cast<size_t>(headKeep_) + 2;
    }
    Changed();
    if (headDone) throw EHeadPagesMade();
}

void TppScreenDevice::EndJob() {
    {
        const std::lock_guard lock(mutex_);
        if (mode_ == Mode::Head) {
            pages_.clear(); // the head ran out before its pages were made
        } else if (mode_ == Mode::Again) {
            if (next_ < pages_.size()) pages_.resize(next_);
            mode_ = Mode::Normal;
            provisional_ = false;
        }
    }
    generating_ = false;
    Changed();
}

void TppScreenDevice::AbortJob() {
    {
        // The pages made so far stay to be shown.
        const std::lock_guard lock(mutex_);
        if (mode_ == Mode::Head && pages_.size() >= static_cast<size_t>(headKeep_) + 2)
            pages_.resize(headKeep_);
        if (mode_ == Mode::Again) {
            mode_ = Mode::Normal;
            provisional_ = false;
        }
    }
    generating_ = false;
    Changed();
}

void TppScreenDevice::BeginHead(int keep) {
    const std::lock_guard lock(mutex_);
    mode_ = Mode::Head;
    headKeep_ = keep;
}

void TppScreenDevice::EndHead() {
    {
        const std::lock_guard lock(mutex_);
        mode_ = Mode::Normal;
        provisional_ = !pages_.empty();
    }
    Changed();
}

void TppScreenDevice::StartOver() {
    const std::lock_guard lock(mutex_);
    mode_ = Mode::Again;
    next_ = 0;
    earlier_ = pages_.size();
}

int TppScreenDevice::ReplacedPages() const {
    const std::lock_guard lock(mutex_);
    return replaced_;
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

} // namespace vazod::report
