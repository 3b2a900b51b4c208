// The SQLite loader: one prepared INSERT per table, reused for every row.

#include "generator/RowInserter.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/Exceptions.h"
#include "routines/SqliteSupport.h"

namespace vazod::hostdb {

namespace {

// Writes each row to SQLite as soon as it is inserted, through a statement prepared once in the
// constructor. A wrong table or column name therefore fails when the table is opened, not at the
// first row.
class SqliteRowWriter final : public RowWriter {
  public:
    SqliteRowWriter(sqlite3 *db, std::string_view table, std::string_view columns)
        : table_(table), insert_(db, InsertSql(table, columns).c_str()) {
        if (!insert_.ok()) {
            throw core::EDatabaseError(
                "cannot prepare the insert into " + table_ + ": " + insert_.ErrorMessage(), 0);
        }
    }

    void Insert(std::initializer_list<SqlValue> values) override {
        sqlite3_stmt *stmt_ = insert_.get();
        // SQLite numbers its parameters from 1.
        int index = 1;
        for (const SqlValue &value : values) {
            if (std::holds_alternative<std::int64_t>(value)) {
                sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(value));
            } else if (std::holds_alternative<double>(value)) {
                sqlite3_bind_double(stmt_, index, std::get<double>(value));
            } else if (std::holds_alternative<DateValue>(value)) {
                // Dates are stored as a plain number of days, with the time as the fraction.
                sqlite3_bind_double(stmt_, index, std::get<DateValue>(value).days);
            } else if (std::holds_alternative<std::string_view>(value)) {
                auto text = std::get<std::string_view>(value);
                // SQLITE_STATIC makes SQLite use the caller's characters without copying them, so
                // they must stay valid until the bindings are cleared below.
                sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            } else {
                sqlite3_bind_null(stmt_, index);
            }
            ++index;
        }
        const int rc = insert_.Step();
        // Copied before the reset, so that the text reported is that of the failed step.
        const std::string message = rc == SQLITE_DONE ? "" : insert_.ErrorMessage();
        sqlite3_reset(stmt_);
        // Drops the pointers to the caller's text. It also means that a shorter row leaves its
        // last columns null instead of repeating the previous row's values.
        sqlite3_clear_bindings(stmt_);
        if (rc != SQLITE_DONE)
            throw core::EDatabaseError("cannot insert into " + table_ + ": " + message, rc);
    }

  private:
    // Derives the number of placeholders from the commas: "a, b, c" has two, so the statement ends
    // in (?, ?, ?). The list must therefore name at least one column and contain no other commas.
    static std::string InsertSql(std::string_view table, std::string_view columns) {
        auto count = 1 + std::count(columns.begin(), columns.end(), ',');
        std::string sql =
            "INSERT INTO " + std::string(table) + " (" + std::string(columns) + ") VALUES (?";
        for (long i = 1; i < count; ++i)
            sql += ", ?";
        return sql + ")";
    }

    std::string table_;
    Statement insert_; // finalized on every path
};

// Keeps no rows of its own; each call of Table prepares a separate statement. The connection is
// borrowed and must outlive the loader and its writers.
class SqliteRowLoader final : public Loader {
  public:
    explicit SqliteRowLoader(sqlite3 *db) : db_(db) {}
    std::unique_ptr<RowWriter> Table(std::string_view table, std::string_view columns) override {
        return std::make_unique<SqliteRowWriter>(db_, table, columns);
    }

  private:
    sqlite3 *db_;
};

} // namespace

std::unique_ptr<Loader> SqliteLoader(sqlite3 *db) {
    return std::make_unique<SqliteRowLoader>(db);
}

} // namespace vazod::hostdb
