/*
 * Passes the movements and the opening or closing of one dataset on to its followers. The dataset,
 * once attached, calls DataChanged or StateChanged; DataChanged tells the detail links first and
 * the listeners after them, so a view that reads a detail finds it already told of the move. While
 * Enabled is false neither call reaches anyone.
 */
#include "db/TDataSource.h"

#include <algorithm>

#include "db/EachOf.h"
#include "db/TDataSet.h"

namespace vazod::db {

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->DetachSource(this);
    // Works on a copy of the list, so a detail that unlinks itself while being told does not
    // disturb the loop.
    for (TDetailLink *d : std::vector<TDetailLink *>(details_))
        d->MasterSourceDestroyed();
}

void TDataSource::SetDataSet(TDataSet *dataSet) {
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->DetachSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->AttachSource(this);
    // Runs for a null dataset too, so followers learn that the records they showed are gone.
    DataChanged();
}

int TDataSource::AddDataChangeListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void TDataSource::RemoveDataChangeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto &l) { return l.first == id; }),
                     listeners_.end());
}

int TDataSource::AddStateChangeListener(std::function<void()> listener) {
    // Both kinds of listener draw ids from one counter: a data listener given 1 makes the next
    // state listener 2.
    stateListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void TDataSource::RemoveStateChangeListener(int id) {
    stateListeners_.erase(std::remove_if(stateListeners_.begin(), stateListeners_.end(),
                                         [id](const auto &l) { return l.first == id; }),
                          stateListeners_.end());
}

void TDataSource::LinkDetail(TDetailLink *detail) {
    if (std::find(details_.begin(), details_.end(), detail) == details_.end())
        details_.push_back(detail);
}

void TDataSource::UnlinkDetail(TDetailLink *detail) {
    details_.erase(std::remove(details_.begin(), details_.end(), detail), details_.end());
}

void TDataSource::DataChanged() {
    if (!Enabled) return;
    EachOf(details_, [](TDetailLink *d) { d->MasterChanged(); });
    if (listeners_.empty()) return;
    auto listeners = listeners_; // a listener may remove itself
    for (auto &l : listeners)
        l.second();
}

void TDataSource::StateChanged() {
    if (!Enabled || stateListeners_.empty()) return;
    auto listeners = stateListeners_; // a listener may remove itself
    for (auto &l : listeners)
        l.second();
}

void TDataSource::DataSetDestroyed() {
    dataSet_ = nullptr;
}

} // namespace vazod::db
