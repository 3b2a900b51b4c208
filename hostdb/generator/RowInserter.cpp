// The SQLite loader: one prepared INSERT per table, reused for every row.

#include "generator/RowInserter.h"

#include <sqlite3.h>

#include <algorithm>

#include "core/Exceptions.h"

namespace vazod::hostdb {

namespace {

class SqliteRowWriter final : public RowWriter {
  public:
    SqliteRowWriter(sqlite3 *db, std::string_view table, std::string_view columns)
        : db_(db), table_(table) {
        auto count = 1 + std::count(columns.begin(), columns.end(), ',');
        std::string sql = "INSERT INTO " + table_ + " (" + std::string(columns) + ") VALUES (?";
        for (long i = 1; i < count; ++i)
            sql += ", ?";
        sql += ")";
        int rc =
            sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            throw core::EDatabaseError("cannot prepare " + sql + ": " + sqlite3_errmsg(db), rc);
        }
    }
    ~SqliteRowWriter() override { sqlite3_finalize(stmt_); }
    SqliteRowWriter(const SqliteRowWriter &) = delete;
    SqliteRowWriter &operator=(const SqliteRowWriter &) = delete;

    void Insert(std::initializer_list<SqlValue> values) override {
        int index = 1;
        for (const SqlValue &value : values) {
            if (std::holds_alternative<std::int64_t>(value)) {
                sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(value));
            } else if (std::holds_alternative<double>(value)) {
                sqlite3_bind_double(stmt_, index, std::get<double>(value));
            } else if (std::holds_alternative<DateValue>(value)) {
                sqlite3_bind_double(stmt_, index, std::get<DateValue>(value).days);
            } else if (std::holds_alternative<std::string_view>(value)) {
                auto text = std::get<std::string_view>(value);
                sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            } else {
                sqlite3_bind_null(stmt_, index);
            }
            ++index;
        }
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (rc != SQLITE_DONE) {
            throw core::EDatabaseError("cannot insert into " + table_ + ": " + sqlite3_errmsg(db_),
                                       rc);
        }
    }

  private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    std::string table_;
};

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
