#pragma once
// The current row of a table view over a TDataSetModel is the dataset's current
// record, both ways: the one owner of that rule for the data grid and the table view.
// The view shows the records in their own order, or through a proxy in another (a
// sorted display): `order` maps the view's rows to the records, which are its source
// model's rows.
//
// Constructed, it follows the model's data changes (TDataSetModel::OnDataChange); the
// view calls FollowDataSet after it starts over and CurrentChanged from its own
// currentChanged.

#include <QModelIndex>

class QAbstractProxyModel;
class QTableView;

namespace vazod::ui {

class TDataSetModel;

class TRecordFollow {
  public:
    // With no current cell, a followed record is shown from `firstColumn` (the first
    // shown column from there).
    TRecordFollow(QTableView &view, TDataSetModel &records,
                  const QAbstractProxyModel *order = nullptr, int firstColumn = 0);
    ~TRecordFollow();
    TRecordFollow(const TRecordFollow &) = delete;
    TRecordFollow &operator=(const TRecordFollow &) = delete;

    // The record (from 0) shown in view row `row`; the view's index of a record's cell.
    int RecordOfRow(int row) const;
    QModelIndex IndexOf(int record, int column) const;

    // Moves the view's current row to the dataset's current record, or clears the
    // selection when there is none; the dataset is not moved.
    void FollowDataSet();
    // A new current row moves the dataset to its record (through Dispatch); a move
    // made by FollowDataSet does not.
    void CurrentChanged(const QModelIndex &current, const QModelIndex &previous);

  private:
    QTableView &view_;
    TDataSetModel &records_;
    const QAbstractProxyModel *order_;
    int firstColumn_;
    bool following_ = false;
};

} // namespace vazod::ui
