#include "dbe/sqlite/SqliteDriver.h"

#include <sqlite3.h>

#include <memory>

#include "dbe/Error.h"
#include "dbe/Profile.h"
#include "dbe/sqlite/SqliteConnection.h"
#include "dbe/sqlite/SqliteStatement.h"
#include "dbe/sqlite/compat/Compat.h"

namespace vazod::dbe::sqlite {

namespace {

constexpr std::string_view kScheme = "sqlite:";
constexpr std::string_view kMemory = ":memory:";

void Attach(sqlite3 *db, const std::string &file, const std::string &schema) {
    // The schema name is the profile's; the file name travels as a bound value.
    const std::string sql = "ATTACH DATABASE ?1 AS \"" + schema + "\"";
    Statement stmt(db, sql);
    if (!stmt.ok()) throw Error(stmt.ErrorMessage(), stmt.ErrorCode());
    sqlite3_bind_text(stmt.get(), 1, file.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = stmt.Step();
    if (rc != SQLITE_DONE)
        throw Error("Cannot attach " + file + " as " + schema + ": " + sqlite3_errmsg(db), rc);
}

// Settings of a connection the engine opens itself.
void Configure(sqlite3 *db) {
    // Oracle reads "x" only as an identifier; SQLite's fallback to a string literal
    // would turn a misspelt column into a constant.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

std::shared_ptr<Connection> Prepared(std::shared_ptr<SqliteDb> db, const std::string &session) {
    RegisterCompatFunctions(db->db);
    auto connection = std::make_shared<SqliteConnection>(std::move(db), session);
    RunProfileSetUp(*connection);
    return connection;
}

} // namespace

void AttachSchemas(sqlite3 *db, const std::filesystem::path &dir, std::string_view extension) {
    for (const std::string &schema : CurrentProfile()->schemas) {
        const std::string file =
            dir.empty() ? std::string(kMemory) : (dir / (schema + std::string(extension))).string();
        Attach(db, file, schema);
    }
}

bool SqliteDriver::Accepts(std::string_view url) const {
    return url.substr(0, kScheme.size()) == kScheme;
}

std::shared_ptr<Connection> SqliteDriver::Open(std::string_view url, const std::string &session) {
    const std::string target(url.substr(kScheme.size()));
    if (target.empty()) throw Error("Database URL without a directory: " + std::string(url));
    const bool memory = target == kMemory;
    if (!memory) {
        for (const std::string &schema : CurrentProfile()->schemas) {
            const std::filesystem::path file = std::filesystem::path(target) / (schema + ".db");
            if (!std::filesystem::is_regular_file(file))
                throw Error("Stand-in database file not found: " + file.string());
        }
    }
    sqlite3 *native = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto db = std::make_shared<SqliteDb>(native, true); // closes on any failure below
    if (rc != SQLITE_OK) throw Error(std::string("Cannot open SQLite: ") + sqlite3_errstr(rc), rc);
    Configure(native);
    AttachSchemas(native, memory ? std::filesystem::path() : std::filesystem::path(target));
    return Prepared(std::move(db), session);
}

bool SkipMemoryStatistics() {
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}

std::shared_ptr<Connection> SqliteDriver::Adopt(void *native, const std::string &session) {
    return Prepared(std::make_shared<SqliteDb>(static_cast<sqlite3 *>(native), false), session);
}

} // namespace vazod::dbe::sqlite
