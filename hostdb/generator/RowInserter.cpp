#include "generator/RowInserter.h"

#include <algorithm>

#include "core/Exceptions.h"

namespace vazod::hostdb {

RowInserter::RowInserter(sqlite3 *db, std::string_view table, std::string_view columns)
    : db_(db), table_(table) {
    auto count = 1 + std::count(columns.begin(), columns.end(), ',');
    std::string sql = "INSERT INTO " + table_ + " (" + std::string(columns) + ") VALUES (?";
    for (long i = 1; i < count; ++i)
        sql += ", ?";
    sql += ")";
    int rc = sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        throw core::EDatabaseError("cannot prepare " + sql + ": " + sqlite3_errmsg(db), rc);
    }
}

RowInserter::~RowInserter() {
    sqlite3_finalize(stmt_);
}

void RowInserter::Insert(std::initializer_list<SqlValue> values) {
    int index = 1;
    for (const SqlValue &value : values) {
        if (std::holds_alternative<std::int64_t>(value)) {
            sqlite3_bind_int64(stmt_, index, std::get<std::int64_t>(value));
        } else if (std::holds_alternative<double>(value)) {
            sqlite3_bind_double(stmt_, index, std::get<double>(value));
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
        throw core::EDatabaseError("cannot insert into " + table_ + ": " + sqlite3_errmsg(db_), rc);
    }
}

} // namespace vazod::hostdb
