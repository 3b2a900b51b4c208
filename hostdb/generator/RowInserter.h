#pragma once
// One prepared INSERT, reused for every row: the loader's only way to write.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <sqlite3.h>

namespace vazod::hostdb {

// NULL, integer, real or text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;

inline SqlValue Null() {
    return std::monostate{};
}
inline SqlValue Int(std::int64_t v) {
    return v;
}
inline SqlValue Real(double v) {
    return v;
}
inline SqlValue Text(std::string_view v) {
    return v;
}
// Text, or NULL when there is none.
inline SqlValue TextOrNull(const std::optional<std::string> &v) {
    return v ? SqlValue(std::string_view(*v)) : Null();
}
// An amount held in cents, written with two decimals.
inline SqlValue Cents(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}
// A rate held in hundredths of a percent (1800), written as a percentage (18).
inline SqlValue Rate(int hundredths) {
    return static_cast<double>(hundredths) / 100.0;
}

class RowInserter {
  public:
    // "INSERT INTO <table> (<columns>) VALUES (?, ...)" with one ? per column.
    RowInserter(sqlite3 *db, std::string_view table, std::string_view columns);
    ~RowInserter();
    RowInserter(const RowInserter &) = delete;
    RowInserter &operator=(const RowInserter &) = delete;

    // Raises core::EDatabaseError when the row is refused.
    void Insert(std::initializer_list<SqlValue> values);

  private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    std::string table_;
};

} // namespace vazod::hostdb
