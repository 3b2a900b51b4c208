#include "fiscal/nfe/OrderedReads.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/Exceptions.h"

namespace vazod::fiscal::nfe {

namespace {

struct Stopped {};

// One file's reads on their way to the consumer; slot i % window serves file i.
struct Slot {
    std::deque<XmlRead> reads;
    bool done = false;
};

class Pipeline {
  public:
    Pipeline(std::size_t files, const OrderedReadsOptions &o)
        : files_(files), o_(o), slots_(std::max<std::size_t>(1, o.window)) {}

    void Work(const std::function<void(std::size_t, const Emit &)> &read) {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_);
            changed_.wait(lock, [&] {
                return stop_ || next_ >= files_ || next_ < consumed_ + slots_.size();
            });
            if (stop_ || next_ >= files_) return;
            const std::size_t file = next_++;
            Slot &slot = slots_[file % slots_.size()];
            lock.unlock();
            try {
                read(file, [&](XmlRead &&r) {
                    std::unique_lock<std::mutex> guard(m_);
                    changed_.wait(guard, [&] { return stop_ || slot.reads.size() < o_.perFile; });
                    if (stop_ || Cancelled()) throw Stopped{};
                    slot.reads.push_back(std::move(r));
                    changed_.notify_all();
                });
            } catch (const Stopped &) {
                return;
            }
            lock.lock();
            slot.done = true;
            changed_.notify_all();
        }
    }

    void Consume(const Emit &consume, const std::function<void(std::size_t)> &fileDone) {
        for (std::size_t file = 0; file < files_; ++file) {
            Slot &slot = slots_[file % slots_.size()];
            for (;;) {
                if (Cancelled()) throw core::EAbort();
                std::unique_lock<std::mutex> lock(m_);
                changed_.wait(lock, [&] { return !slot.reads.empty() || slot.done; });
                if (slot.reads.empty()) break; // done, and nothing left
                XmlRead r = std::move(slot.reads.front());
                slot.reads.pop_front();
                changed_.notify_all();
                lock.unlock();
                consume(std::move(r));
            }
            {
                std::lock_guard<std::mutex> lock(m_);
                slot.done = false;
                ++consumed_;
                changed_.notify_all();
            }
            if (fileDone) fileDone(file + 1);
        }
    }

    void Stop() {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        changed_.notify_all();
    }

  private:
    bool Cancelled() const { return o_.cancel && o_.cancel->load(); }

    const std::size_t files_;
    const OrderedReadsOptions o_;
    std::mutex m_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    std::size_t next_ = 0, consumed_ = 0;
    bool stop_ = false;
};

} // namespace

void ReadInOrder(std::size_t files, const std::function<void(std::size_t, const Emit &)> &read,
                 const Emit &consume, const std::function<void(std::size_t)> &fileDone,
                 const OrderedReadsOptions &options) {
    Pipeline pipeline(files, options);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::max(1u, options.threads); ++t)
        workers.emplace_back([&] { pipeline.Work(read); });
    std::exception_ptr failure;
    try {
        pipeline.Consume(consume, fileDone);
    } catch (...) {
        failure = std::current_exception();
    }
    pipeline.Stop();
    for (std::thread &w : workers)
        w.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace vazod::fiscal::nfe
