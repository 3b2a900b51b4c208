#include "db/RowPrefetch.h"

#include "core/WorkerThread.h"
#include "dbe/Cursor.h"

namespace vazod::db {

RowPrefetch::RowPrefetch(dbe::Cursor &cursor, int columns, size_t capacity)
    : cursor_(cursor), columns_(columns), capacity_(capacity > 0 ? capacity : 1) {
    thread_ = std::thread([this] { Read(); });
}

void RowPrefetch::Read() {
    core::BecomeWorkerThread("vazod-rows");
    for (;;) {
        Row row;
        {
            std::unique_lock lock(mutex_);
            // Woken only once half the rows were taken: not once a row.
            if (ready_.size() >= capacity_)
                changed_.wait(lock, [&] { return stopping_ || ready_.size() <= capacity_ / 2; });
            if (stopping_) return;
            if (!spare_.empty()) {
                row = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        bool got = false;
        std::exception_ptr failure;
        try {
            got = cursor_.Next();
            if (got) {
                row.resize(static_cast<size_t>(columns_));
                for (int c = 0; c < columns_; ++c)
                    row[static_cast<size_t>(c)].Load(cursor_, c);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex_);
        if (got) {
            ready_.push_back(std::move(row));
        } else {
            ended_ = true;
            failure_ = failure;
        }
        if (waiting_ || !got) changed_.notify_all();
        if (!got) return;
    }
}

bool RowPrefetch::Next(Row &row) {
    std::unique_lock lock(mutex_);
    if (ready_.empty() && !ended_) {
        waiting_ = true;
        changed_.wait(lock, [&] { return !ready_.empty() || ended_; });
        waiting_ = false;
    }
    if (ready_.empty()) {
        if (failure_) std::rethrow_exception(failure_);
        return false;
    }
    row = std::move(ready_.front());
    ready_.pop_front();
    if (ready_.size() == capacity_ / 2) changed_.notify_all(); // room for half of them
    return true;
}

void RowPrefetch::Recycle(Row &&row) {
    std::lock_guard lock(mutex_);
    if (spare_.size() < capacity_) spare_.push_back(std::move(row));
}

void RowPrefetch::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

} // namespace vazod::db
