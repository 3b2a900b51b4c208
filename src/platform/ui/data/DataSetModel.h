#pragma once
// A table model over the dataset of a data source, shared by the data-aware controls:
// one column per field, one row per record. Records are read as the view asks for
// them (canFetchMore/fetchMore) and peeked without moving the dataset, so showing a
// long result neither reads it all nor runs anyone's scroll handlers.
//
// The model follows the data source: it starts over when the dataset opens, closes
// or reads its records anew, and tells its control when the current record moves.
// A dataset shown this way keeps its records (CacheRows) from its next opening.
// The data source must outlive the model, or be unset first.

#include <functional>
#include <vector>

#include <QAbstractTableModel>

#include "db/RowWindow.h"
#include "db/TDataSource.h"
#include "db/TField.h"

namespace vazod::db {
class TDataSet;
}

namespace vazod::ui {

class TDataSetModel : public QAbstractTableModel {
  public:
    // Records read per fetchMore.
    static constexpr int kFetchBatch = 100;

    explicit TDataSetModel(QObject *parent = nullptr);
    ~TDataSetModel() override;

    void SetDataSource(db::TDataSource *source);
    db::TDataSource *DataSource() const { return source_; }
    // The data source's dataset, or null.
    db::TDataSet *DataSet() const;

    db::TField *Field(int column) const;
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // The dataset's current record as a row (loading rows up to it); -1 when none.
    int CurrentRow();
    // Loads rows up to `row`; false when the result has no such record.
    bool EnsureRow(int row);
    // A cell's value as the field reads it; Null outside the loaded rows.
    core::Variant Value(int row, int column) const;
    QString Text(int row, int column) const;

    // After the model started over (rows and columns may all have changed).
    std::function<void()> OnReset;
    // After the dataset moved or its current record changed.
    std::function<void()> OnDataChange;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

  private:
    void Detach();
    void StartOver();
    void StateChanged();
    void DataChanged();
    const db::Row *Peek(int row) const;
    const db::Row *RowAt(int row) const;
    QVariant Alignment(int column) const;

    db::TDataSource *source_ = nullptr;
    int stateListener_ = 0;
    int dataListener_ = 0;
    std::vector<db::TField *> fields_;
    int rows_ = 0;
    uint64_t version_ = 0;
    mutable bool fetchFailed_ = false;
};

} // namespace vazod::ui
