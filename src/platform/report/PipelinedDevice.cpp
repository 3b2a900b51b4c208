#include "report/PipelinedDevice.h"

#include <utility>

#include "core/Exceptions.h"
#include "core/WorkerThread.h"

namespace vazod::report {

TppPipelinedDevice::TppPipelinedDevice(TppDevice &inner, std::size_t queuedPages)
    : inner_(inner), capacity_(queuedPages > 0 ? queuedPages : 1) {}

TppPipelinedDevice::~TppPipelinedDevice() {
    if (started_) AbortJob(); // a job that never ended
}

bool TppPipelinedDevice::StartJob(const JobInfo &info) {
    if (!inner_.StartJob(info)) return false;
    {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        closing_ = dropping_ = false;
        failure_ = nullptr;
    }
    try {
        writer_ = std::thread([this] { WritePages(); });
    } catch (...) {
        inner_.AbortJob();
        throw;
    }
    started_ = true;
    return true;
}

void TppPipelinedDevice::WritePages() {
    core::BecomeWorkerThread("vazod-writer");
    for (;;) {
        Page page;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queue_.empty() || closing_ || dropping_; });
            if (dropping_ || queue_.empty()) return;
            page = std::move(queue_.front());
            queue_.pop_front();
        }
        changed_.notify_all(); // room for the next page
        try {
            inner_.ReceivePage(std::move(page));
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            queue_.clear();
            changed_.notify_all();
            return;
        }
    }
}

void TppPipelinedDevice::RaiseFailure() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void TppPipelinedDevice::ReceivePage(Page &&page) {
    if (!started_) throw core::Exception("A page was sent to a device before its job started");
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queue_.size() < capacity_ || failure_; });
    if (failure_) {
        lock.unlock();
        Stop(true);
        RaiseFailure();
    }
    queue_.push_back(std::move(page));
    lock.unlock();
    changed_.notify_all();
}

void TppPipelinedDevice::Stop(bool drop) {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        if (drop) {
            dropping_ = true;
            queue_.clear();
        }
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void TppPipelinedDevice::EndJob() {
    if (!started_) return;
    started_ = false;
    Stop(false);
    if (failure_) {
        // The job's EndJob is its last call: the unfinished output goes here.
        inner_.AbortJob();
        RaiseFailure();
    }
    inner_.EndJob();
}

void TppPipelinedDevice::AbortJob() {
    Stop(true);
    failure_ = nullptr;
    if (std::exchange(started_, false)) inner_.AbortJob();
}

} // namespace vazod::report
