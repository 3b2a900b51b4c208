#include "dbe/StorageCheck.h"

#include <algorithm>
#include <exception>

#include "core/WorkerThread.h"

namespace vazod::dbe {

namespace {

// A few threads: the check runs beside the queries and the layout, which need their
// own processors more than it does.
unsigned DefaultThreads() {
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp(processors / 4, 1u, 4u);
}

} // namespace

StorageCheck::StorageCheck(Connection &connection, unsigned threads)
    : parts_(connection.StorageCheckParts()), found_(parts_.size()), remaining_(parts_.size()) {
    const size_t count = std::min<size_t>(parts_.size(), threads ? threads : DefaultThreads());
    for (size_t t = 0; t < count; ++t)
        threads_.emplace_back([this] { Work(); });
}

StorageCheck::~StorageCheck() {
    Stop();
    Damage();
}

void StorageCheck::Work() {
    core::BecomeWorkerThread("vazod-check");
    for (size_t part; (part = next_++) < parts_.size();) {
        if (!stop_) {
            try {
                found_[part] = parts_[part](stop_);
            } catch (const std::exception &e) {
                found_[part] = {e.what()};
            }
        }
        --remaining_;
    }
}

void StorageCheck::Stop() {
    stop_ = true;
}

const std::vector<std::string> &StorageCheck::Damage() {
    std::lock_guard lock(joining_);
    if (!joined_) {
        for (std::thread &t : threads_)
            t.join();
        joined_ = true;
        for (const std::vector<std::string> &lines : found_)
            damage_.insert(damage_.end(), lines.begin(), lines.end());
    }
    return damage_;
}

} // namespace vazod::dbe
