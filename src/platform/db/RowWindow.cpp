#include "db/RowWindow.h"

namespace vazod::db {

void FieldData::Load(dbe::Cursor &cursor, int column) {
    kind = cursor.KindAt(column);
    switch (kind) {
    case dbe::Value::Kind::Integer: integer = cursor.IntegerAt(column); break;
    case dbe::Value::Kind::Float:
    case dbe::Value::Kind::Date: real = cursor.FloatAt(column); break;
    case dbe::Value::Kind::Text: text.assign(cursor.TextAt(column)); break; // reuses capacity
    case dbe::Value::Kind::Null: break;
    }
}

dbe::Value FieldData::ToValue() const {
    switch (kind) {
    case dbe::Value::Kind::Integer: return dbe::Value::Integer(integer);
    case dbe::Value::Kind::Float: return dbe::Value::Float(real);
    case dbe::Value::Kind::Date: return dbe::Value::Date(real);
    case dbe::Value::Kind::Text: return dbe::Value::Text(text);
    case dbe::Value::Kind::Null: break;
    }
    return {};
}

void RowWindow::Reset(size_t capacity) {
    capacity_ = capacity;
    Clear();
}

void RowWindow::Clear() {
    if (!rows_.empty()) spare_ = std::move(rows_.back());
    rows_.clear();
    first_ = 0;
}

void RowWindow::Push(dbe::Cursor &cursor, int columns) {
    Row row;
    if (capacity_ != 0 && rows_.size() >= capacity_) {
        row = std::move(rows_.front());
        rows_.pop_front();
        ++first_;
    } else if (!spare_.empty()) {
        row = std::move(spare_);
        spare_.clear();
    }
    row.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        row[static_cast<size_t>(c)].Load(cursor, c);
    rows_.push_back(std::move(row));
}

void RowWindow::Push(Row &row) {
    Row dropped;
    if (capacity_ != 0 && rows_.size() >= capacity_) {
        dropped = std::move(rows_.front());
        rows_.pop_front();
        ++first_;
    }
    rows_.push_back(std::move(row));
    row = std::move(dropped);
}

} // namespace vazod::db
