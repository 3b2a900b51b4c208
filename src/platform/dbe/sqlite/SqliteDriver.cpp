#include "dbe/sqlite/SqliteDriver.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "dbe/Error.h"
#include "dbe/sqlite/SqliteConnection.h"
#include "dbe/sqlite/compat/Compat.h"
#include "routines/StandInConnection.h"

namespace vazod::dbe::sqlite {

namespace {

constexpr std::string_view kScheme = "sqlite:";
constexpr std::string_view kMemory = ":memory:";
const char *const kSchemas[] = {"vazod",     "zovir_ari", "zarav_oza",
                                "rivav_udo", "ruzuz_aze", nullptr};

void Attach(sqlite3 *db, const std::string &file, const char *schema) {
    // The schema name is ours; the file name travels as a bound value.
    const std::string sql = std::string("ATTACH DATABASE ?1 AS ") + schema;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw Error("Cannot attach " + file + " as " + schema + ": " + sqlite3_errmsg(db), rc);
}

// Settings of a connection the engine opens itself.
void Configure(sqlite3 *db) {
    // Oracle reads "x" only as an identifier; SQLite's fallback to a string literal
    // would turn a misspelt column into a constant.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 5000);
}

} // namespace

const char *const *StandInSchemas() {
    return kSchemas;
}

void PrepareConnection(sqlite3 *db) {
    RegisterCompatFunctions(db);
    try {
        hostdb::RegisterRoutines(db);
        hostdb::CreatePrivateTables(db);
    } catch (const Error &) {
        throw;
    } catch (const std::exception &e) {
        throw Error(std::string("Stand-in set-up failed: ") + e.what());
    }
}

bool SqliteDriver::Accepts(std::string_view url) const {
    return url.substr(0, kScheme.size()) == kScheme;
}

std::shared_ptr<Connection> SqliteDriver::Open(std::string_view url, const std::string &session) {
    const std::string target(url.substr(kScheme.size()));
    if (target.empty()) throw Error("Database URL without a directory: " + std::string(url));
    const bool memory = target == kMemory;
    std::vector<std::string> files;
    for (const char *const *s = kSchemas; *s; ++s) {
        if (memory) {
            files.emplace_back(kMemory);
            continue;
        }
        const std::filesystem::path file =
            std::filesystem::path(target) / (std::string(*s) + ".db");
        if (!std::filesystem::is_regular_file(file))
            throw Error("Stand-in database file not found: " + file.string());
        files.push_back(file.string());
    }
    sqlite3 *native = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &native, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto db = std::make_shared<SqliteDb>(native, true); // closes on any failure below
    if (rc != SQLITE_OK) throw Error(std::string("Cannot open SQLite: ") + sqlite3_errstr(rc), rc);
    Configure(native);
    for (size_t i = 0; kSchemas[i]; ++i)
        Attach(native, files[i], kSchemas[i]);
    PrepareConnection(native);
    return std::make_shared<SqliteConnection>(std::move(db), session);
}

std::shared_ptr<Connection> SqliteDriver::Adopt(void *native, const std::string &session) {
    auto *db = static_cast<sqlite3 *>(native);
    PrepareConnection(db);
    return std::make_shared<SqliteConnection>(std::make_shared<SqliteDb>(db, false), session);
}

} // namespace vazod::dbe::sqlite
