#include "generator/StandInFiles.h"

#include <string>

#include "core/Exceptions.h"
#include "dbe/sqlite/SqliteDriver.h"
#include "routines/StandInConnection.h"
#include "schema/SchemaScripts.h"

namespace vazod::hostdb {

namespace {

SqliteConnection Open(const std::string &name, int flags) {
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    SqliteConnection connection(db);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        throw core::EDatabaseError("cannot open " + name + ": " + message, rc);
    }
    sqlite3_extended_result_codes(db, 1);
    return connection;
}

} // namespace

std::filesystem::path SchemaFilePath(const std::filesystem::path &dir, std::string_view schema,
                                     std::string_view extension) {
    return dir / (std::string(schema) + std::string(extension));
}

SqliteConnection OpenMemory() {
    return Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

SqliteConnection OpenReadOnly(const std::filesystem::path &file) {
    return Open(file.string(), SQLITE_OPEN_READONLY);
}

void Execute(sqlite3 *db, std::string_view sql) {
    char *error = nullptr;
    int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw core::EDatabaseError(message, rc);
    }
}

void ExecuteOnFile(const std::filesystem::path &file, std::string_view sql) {
    SqliteConnection db = Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Execute(db.get(), sql);
}

SqliteConnection OpenStandIn(const std::filesystem::path &dir) {
    for (const SchemaScript &script : SchemaScripts()) {
        if (!std::filesystem::exists(SchemaFilePath(dir, script.schema))) {
            throw core::Exception("not a stand-in database: " +
                                  SchemaFilePath(dir, script.schema).string() + " is missing");
        }
    }
    SqliteConnection db = OpenMemory();
    dbe::sqlite::AttachSchemas(db.get(), dir);
    RegisterRoutines(db.get());
    CreatePrivateTables(db.get());
    return db;
}

} // namespace vazod::hostdb
