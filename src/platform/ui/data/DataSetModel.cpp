#include "ui/data/DataSetModel.h"

#include <algorithm>
#include <exception>

#include "db/TDataSet.h"
#include "ui/Dispatch.h"

namespace vazod::ui {

TDataSetModel::TDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

TDataSetModel::~TDataSetModel() {
    Detach();
}

void TDataSetModel::Detach() {
    if (source_ == nullptr) return;
    source_->RemoveStateChangeListener(stateListener_);
    source_->RemoveDataChangeListener(dataListener_);
    source_ = nullptr;
}

void TDataSetModel::SetDataSource(db::TDataSource *source) {
    if (source == source_) return;
    Detach();
    source_ = source;
    if (source_ != nullptr) {
        stateListener_ = source_->AddStateChangeListener([this] { StateChanged(); });
        dataListener_ = source_->AddDataChangeListener([this] { DataChanged(); });
    }
    StartOver();
}

db::TDataSet *TDataSetModel::DataSet() const {
    return source_ != nullptr ? source_->DataSet() : nullptr;
}

db::TField *TDataSetModel::Field(int column) const {
    if (column < 0 || column >= FieldCount()) return nullptr;
    return fields_[static_cast<size_t>(column)];
}

void TDataSetModel::StartOver() {
    beginResetModel();
    fields_.clear();
    rows_ = 0;
    fetchFailed_ = false;
    db::TDataSet *ds = DataSet();
    if (ds != nullptr) ds->CacheRows = true; // from its next opening: scrolling back costs nothing
    if (ds != nullptr && ds->Active()) {
        version_ = ds->RecordsVersion();
        for (int i = 0; i < ds->FieldCount(); ++i)
            fields_.push_back(&ds->Fields[i]);
        // The first screenful now, so the control shows rows before any event runs.
        while (rows_ < kFetchBatch && Peek(rows_) != nullptr)
            ++rows_;
    }
    endResetModel();
    if (OnReset) OnReset();
}

void TDataSetModel::StateChanged() {
    StartOver();
}

void TDataSetModel::DataChanged() {
    db::TDataSet *ds = DataSet();
    if (ds == nullptr || !ds->Active() || ds->RecordsVersion() != version_ ||
        static_cast<int>(fields_.size()) != ds->FieldCount()) {
        StartOver();
    } else if (const int row = CurrentRow(); row >= 0) {
        // The current record may have been edited.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    if (OnDataChange) OnDataChange();
}

// Reading a record may fail (a value the database cannot compute): the error goes
// to the application's handler once, and the rows stop where they are until the
// dataset opens again, so no view keeps asking.
const db::Row *TDataSetModel::Peek(int row) const {
    db::TDataSet *ds = DataSet();
    if (ds == nullptr) return nullptr;
    try {
        return ds->PeekRow(row);
    } catch (...) {
        if (!fetchFailed_)
            Dispatch([error = std::current_exception()] { std::rethrow_exception(error); });
        fetchFailed_ = true;
        return nullptr;
    }
}

const db::Row *TDataSetModel::RowAt(int row) const {
    db::TDataSet *ds = DataSet();
    if (row < 0 || row >= rows_ || ds == nullptr || !ds->Active()) return nullptr;
    return ds->PeekRow(row);
}

bool TDataSetModel::EnsureRow(int row) {
    if (row < rows_) return row >= 0;
    db::TDataSet *ds = DataSet();
    if (ds == nullptr || !ds->Active() || Peek(row) == nullptr) return false;
    beginInsertRows(QModelIndex(), rows_, row);
    rows_ = row + 1;
    endInsertRows();
    return true;
}

int TDataSetModel::CurrentRow() {
    db::TDataSet *ds = DataSet();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty()) return -1;
    const int row = static_cast<int>(ds->RecNo() - 1);
    return EnsureRow(row) ? row : -1;
}

core::Variant TDataSetModel::Value(int row, int column) const {
    const db::Row *r = RowAt(row);
    const db::TField *f = Field(column);
    if (r == nullptr || f == nullptr) return core::Variant::Null();
    return f->VariantOf((*r)[static_cast<size_t>(column)]);
}

QString TDataSetModel::Text(int row, int column) const {
    const db::Row *r = RowAt(row);
    const db::TField *f = Field(column);
    if (r == nullptr || f == nullptr) return {};
    return QString::fromStdString(f->TextOf((*r)[static_cast<size_t>(column)]));
}

int TDataSetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : FieldCount();
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        QString text = Text(index.row(), index.column());
        if (role == Qt::DisplayRole)
            text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        return text;
    }
    case Qt::TextAlignmentRole: return Alignment(index.column());
    default: return {};
    }
}

// Numbers line up on the right, title and cells alike. The flags travel as a plain
// int (Qt's views read either): a QVariant of Qt::Alignment would register its
// metatype from this library, and after the plug-in is unloaded Qt's registry would
// point into unmapped memory (the next load crashed there).
QVariant TDataSetModel::Alignment(int column) const {
    const db::TField *f = Field(column);
    const bool number = f != nullptr && (f->DataType() == db::TFieldType::ftInteger ||
                                         f->DataType() == db::TFieldType::ftFloat);
    return static_cast<int>(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) return Alignment(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const db::TField *f = Field(section);
    return f != nullptr ? QString::fromStdString(f->DisplayName()) : QString();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool TDataSetModel::canFetchMore(const QModelIndex &parent) const {
    if (parent.isValid()) return false;
    db::TDataSet *ds = DataSet();
    return ds != nullptr && ds->Active() && !fetchFailed_ && Peek(rows_) != nullptr;
}

void TDataSetModel::fetchMore(const QModelIndex &parent) {
    if (parent.isValid()) return;
    db::TDataSet *ds = DataSet();
    if (ds == nullptr || !ds->Active() || fetchFailed_) return;
    int last = rows_ - 1;
    while (last + 1 < rows_ + kFetchBatch && Peek(last + 1) != nullptr)
        ++last;
    if (last < rows_) return;
    beginInsertRows(QModelIndex(), rows_, last);
    rows_ = last + 1;
    endInsertRows();
}

} // namespace vazod::ui
