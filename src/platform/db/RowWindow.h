#pragma once
// The rows a dataset holds: the current one and a bounded window of those before it
// (so stepping back a little, as a report does at a group footer, needs no re-run),
// or every row when the dataset caches. Rows dropped from the front are reused for
// new ones, so streaming a long result allocates almost nothing per row.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dbe/Cursor.h"

namespace vazod::db {

struct FieldData {
    dbe::Value::Kind kind = dbe::Value::Kind::Null;
    int64_t integer = 0;
    double real = 0; // Float and Date
    std::string text;

    void Load(dbe::Cursor &cursor, int column);
    bool IsNull() const { return kind == dbe::Value::Kind::Null; }
    dbe::Value ToValue() const;
};

using Row = std::vector<FieldData>;

class RowWindow {
  public:
    // capacity 0 keeps every row.
    void Reset(size_t capacity);
    void Clear();
    // Appends the cursor's current row.
    void Push(dbe::Cursor &cursor, int columns);
    // Appends `row`; a row dropped from the front to make room is given back in `row`
    // (empty when none was), for its room to be used again.
    void Push(Row &row);

    bool Has(int64_t index) const { return index >= first_ && index < End(); }
    Row &At(int64_t index) { return rows_[static_cast<size_t>(index - first_)]; }
    const Row &At(int64_t index) const { return rows_[static_cast<size_t>(index - first_)]; }
    int64_t End() const {
        return first_ + static_cast<int64_t>(rows_.size());
    } // rows fetched so far
    bool KeepsAll() const { return capacity_ == 0; }
    size_t Capacity() const { return capacity_; } // 0: every row

  private:
    size_t capacity_ = 0;
    int64_t first_ = 0;
    std::deque<Row> rows_;
    Row spare_;
};

} // namespace vazod::db
