#include "ui/data/RecordFollow.h"

#include <QAbstractProxyModel>
#include <QTableView>

#include "db/TDataSet.h"
#include "ui/Dispatch.h"
#include "ui/data/DataSetModel.h"

namespace vazod::ui {

TRecordFollow::TRecordFollow(QTableView &view, TDataSetModel &records,
                             const QAbstractProxyModel *order, int firstColumn)
    : view_(view), records_(records), order_(order), firstColumn_(firstColumn) {
    records_.OnDataChange = [this] { FollowDataSet(); };
}

TRecordFollow::~TRecordFollow() {
    records_.OnDataChange = nullptr;
}

int TRecordFollow::RecordOfRow(int row) const {
    if (!order_) return row;
    return order_->mapToSource(order_->index(row, 0)).row();
}

QModelIndex TRecordFollow::IndexOf(int record, int column) const {
    if (!order_) return view_.model()->index(record, column);
    return order_->mapFromSource(order_->sourceModel()->index(record, column));
}

void TRecordFollow::FollowDataSet() {
    const int record = records_.CurrentRow();
    following_ = true;
    if (record < 0) {
        view_.selectionModel()->clear();
    } else {
        const QModelIndex current = view_.currentIndex();
        int column = current.isValid() ? current.column() : firstColumn_;
        while (column < view_.model()->columnCount() - 1 && view_.isColumnHidden(column))
            ++column;
        const QModelIndex index = IndexOf(record, column);
        const auto rows = view_.selectionBehavior() == QAbstractItemView::SelectRows
                              ? QItemSelectionModel::Rows
                              : QItemSelectionModel::NoUpdate;
        view_.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | rows);
        view_.scrollTo(index);
    }
    following_ = false;
}

void TRecordFollow::CurrentChanged(const QModelIndex &current, const QModelIndex &previous) {
    if (following_ || !current.isValid() || current.row() == previous.row()) return;
    db::TDataSet *ds = records_.DataSet();
    const int record = RecordOfRow(current.row());
    if (ds == nullptr || !ds->Active() || ds->RecNo() == record + 1) return;
    Dispatch([&] { ds->SetRecNo(record + 1); });
}

} // namespace vazod::ui
