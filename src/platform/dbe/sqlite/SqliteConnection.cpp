#include "dbe/sqlite/SqliteConnection.h"

#include "dbe/Error.h"
#include "dbe/sqlite/SqliteCursor.h"
#include "dbe/sqlite/SqliteErrors.h"
#include "dbe/sqlite/SqliteStorageCheck.h"
#include "dbe/sqlite/SqliteText.h"

namespace vazod::dbe::sqlite {

SqliteConnection::SqliteConnection(std::shared_ptr<SqliteDb> db, std::string session)
    : Connection(std::move(session), "sqlite"), db_(std::move(db)) {}

SqliteConnection::~SqliteConnection() = default;

dialect::Translation SqliteConnection::Translate(std::string_view oracleSql) const {
    return dialect::SqliteDialect().Translate(oracleSql, this);
}

std::unique_ptr<Cursor> SqliteConnection::Prepare(std::string_view oracleSql) {
    db_->Get();
    return std::make_unique<SqliteCursor>(db_, Translate(oracleSql));
}

void SqliteConnection::Interrupt() {
    db_->interrupted = true;
}

void SqliteConnection::ClearInterrupt() {
    db_->interrupted = false;
}

void SqliteConnection::SetStatementCache(bool on) {
    db_->SetCaching(on);
}

void SqliteConnection::ExecuteNative(std::string_view nativeSql) {
    sqlite3 *native = db_->Get();
    db_->SchemaChanged(); // scripts change the schema
    char *error = nullptr;
    if (sqlite3_exec(native, std::string(nativeSql).c_str(), nullptr, nullptr, &error) !=
        SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(native);
        sqlite3_free(error);
        throw SqliteError(message, sqlite3_extended_errcode(native));
    }
}

bool SqliteConnection::IsRelation(std::string_view schema, std::string_view name) const {
    if (!db_->IsOpen()) return false;
    const std::string sql =
        "SELECT 1 FROM " + QuotedIdentifier(schema) +
        ".sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE";
    Statement stmt(db_->db, sql);
    if (!stmt.ok()) return false; // no such schema
    sqlite3_bind_text(stmt.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return stmt.Step() == SQLITE_ROW;
}

// SQLite's quick_check on every attached file (it reads each page once, without the
// index cross-checks of integrity_check): a damaged page would otherwise end a query
// early as if the rows stopped there.
std::vector<std::string> SqliteConnection::CheckStorage() {
    sqlite3 *db = db_->db;
    auto rows = [db](const std::string &sql, int column) {
        try {
            return ColumnTexts(db, sql, column);
        } catch (const Error &e) {
            return std::vector<std::string>{std::string("!") + e.what()};
        }
    };
    std::vector<std::string> damage;
    for (const std::string &schema : rows("PRAGMA database_list", 1)) {
        if (schema == "temp" || schema.starts_with("!")) continue;
        const char *name = sqlite3_db_filename(db, schema.c_str());
        const std::string where = name && *name ? name : schema;
        const std::vector<std::string> result =
            rows("PRAGMA " + QuotedIdentifier(schema) + ".quick_check(1)", 0);
        if (result.size() != 1 || result[0] != "ok")
            damage.push_back(where + ": " + (result.empty() ? "?" : result[0]));
    }
    return damage;
}

std::vector<Connection::StoragePart> SqliteConnection::StorageCheckParts() {
    return sqlite::StorageCheckParts(db_->Get());
}

} // namespace vazod::dbe::sqlite
