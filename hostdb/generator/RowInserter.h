#pragma once
// Rows into the stand-in's tables, on either engine: a Loader gives one writer per
// table (a prepared INSERT on SQLite, COPY on PostgreSQL); RowInserter is the
// loader's only way to write.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace vazod::hostdb {

// A DATE: days since 30/12/1899, the fraction being the time of day.
struct DateValue {
    double days;
};

// NULL, integer, real, text or date.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string_view, DateValue>;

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
inline SqlValue Date(double days) {
    return DateValue{days};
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

// One table's rows, in order. Raises core::EDatabaseError when a row is refused
// (on PostgreSQL possibly later, when the rows are sent).
class RowWriter {
  public:
    virtual ~RowWriter() = default;
    virtual void Insert(std::initializer_list<SqlValue> values) = 0;
};

class Loader {
  public:
    virtual ~Loader() = default;
    // "schema.table", "col1, col2, ..." (the values come in that order).
    virtual std::unique_ptr<RowWriter> Table(std::string_view table, std::string_view columns) = 0;
    // Sends what is still buffered; raises core::EDatabaseError.
    virtual void Finish() {}
};

class RowInserter {
  public:
    RowInserter(Loader &loader, std::string_view table, std::string_view columns)
        : writer_(loader.Table(table, columns)) {}
    void Insert(std::initializer_list<SqlValue> values) { writer_->Insert(values); }

  private:
    std::unique_ptr<RowWriter> writer_;
};

// Prepared INSERTs on a SQLite connection with the schemas attached.
std::unique_ptr<Loader> SqliteLoader(sqlite3 *db);
// COPY on a PostgreSQL connection (a PGconn *), inside the caller's transaction.
std::unique_ptr<Loader> PostgresLoader(void *pgconn);

} // namespace vazod::hostdb
