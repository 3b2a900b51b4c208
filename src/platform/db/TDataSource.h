#pragma once
// Links a dataset to what follows its current record: detail queries (re-run with
// the master's field values when it moves) and views such as grids and report
// pipelines (told through data-change listeners).

#include <functional>
#include <vector>

namespace vazod::db {

class TDataSet;

// A dataset driven by a master through a data source (TQuery implements it).
class TDetailLink {
  public:
    virtual ~TDetailLink() = default;
    virtual void MasterChanged() = 0;
    virtual void MasterSourceDestroyed() = 0;
};

class TDataSource {
  public:
    TDataSource() = default;
    explicit TDataSource(TDataSet *dataSet) { SetDataSet(dataSet); }
    ~TDataSource();
    TDataSource(const TDataSource &) = delete;
    TDataSource &operator=(const TDataSource &) = delete;

    TDataSet *DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet *dataSet);
    bool Enabled = true;

    // Listeners of the dataset's movements and state changes.
    int AddDataChangeListener(std::function<void()> listener);
    void RemoveDataChangeListener(int id);
    // Listeners of the dataset opening or closing: told on open before AfterOpen (so
    // a grid's columns exist for it), on close once the records are gone.
    int AddStateChangeListener(std::function<void()> listener);
    void RemoveStateChangeListener(int id);

    // Views or detail queries follow the dataset's movements through this source.
    bool Followed() const { return !listeners_.empty() || !details_.empty(); }

    void LinkDetail(TDetailLink *detail);
    void UnlinkDetail(TDetailLink *detail);

    // Called by the dataset.
    void DataChanged();
    void StateChanged();
    void DataSetDestroyed();

  private:
    TDataSet *dataSet_ = nullptr;
    std::vector<TDetailLink *> details_;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    std::vector<std::pair<int, std::function<void()>>> stateListeners_;
    int nextListener_ = 1;
};

} // namespace vazod::db
