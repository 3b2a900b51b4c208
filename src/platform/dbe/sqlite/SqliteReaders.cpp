#include "dbe/sqlite/SqliteReaders.h"

#include <string_view>

#include "core/Text.h"
#include "dbe/Error.h"
#include "dbe/Profile.h"
#include "dbe/sqlite/SqliteConnection.h"
#include "dbe/sqlite/SqliteStatement.h"
#include "dbe/sqlite/SqliteText.h"
#include "dbe/sqlite/compat/Compat.h"

namespace vazod::dbe::sqlite {

namespace {

// A file name as a read-only URI (every byte outside the unreserved set escaped).
std::string ReadOnlyUri(std::string_view file) {
    static const char *hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?mode=ro";
}

struct Schema {
    std::string name, file;
};

void Exec(sqlite3 *db, const std::string &sql) {
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw Error(message, sqlite3_extended_errcode(db));
    }
}

// The files a reader attaches, or none when one of them cannot be shared.
bool ShareableSchemas(sqlite3 *db, std::vector<Schema> &schemas) {
    Statement list(db, "PRAGMA database_list");
    while (list.Step() == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 1));
        const auto *file = reinterpret_cast<const char *>(sqlite3_column_text(list.get(), 2));
        const std::string n = name ? name : "", f = file ? file : "";
        if (n == "temp") continue;
        if (f.empty()) {
            // A schema in memory is this connection's alone; the engine's own main, empty,
            // holds nothing to share.
            if (n != "main" ||
                !ColumnTexts(db, "SELECT name FROM main.sqlite_schema LIMIT 1", 0).empty())
                return false;
            continue;
        }
        const std::vector<std::string> mode =
            ColumnTexts(db, "PRAGMA " + QuotedIdentifier(n) + ".journal_mode", 0);
        if (!mode.empty() && core::LowerCase(mode[0]) == "wal") return false;
        schemas.push_back({n, f});
    }
    return true;
}

void CopyPrivateRows(sqlite3 *from, sqlite3 *to) {
    for (const std::string &qualified : CurrentProfile()->privateTables) {
        const std::string table = QuotedIdentifier(qualified.substr(qualified.find('.') + 1));
        Statement source(from, "SELECT * FROM temp." + table);
        if (!source.ok()) continue; // the connection has no such table
        Exec(to, "DELETE FROM temp." + table);
        const int columns = sqlite3_column_count(source.get());
        std::string insert = "INSERT INTO temp." + table + " VALUES (";
        for (int c = 0; c < columns; ++c)
            insert += c ? ",?" : "?";
        Statement target(to, insert + ")");
        if (!target.ok()) throw Error(target.ErrorMessage(), target.ErrorCode());
        int rc;
        while ((rc = source.Step()) == SQLITE_ROW) {
            sqlite3_reset(target.get());
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(target.get(), c + 1, sqlite3_column_value(source.get(), c));
            if (target.Step() != SQLITE_DONE)
                throw Error(target.ErrorMessage(), target.ErrorCode());
        }
        if (rc != SQLITE_DONE) throw Error(source.ErrorMessage(), source.ErrorCode());
    }
}

void CopyNls(sqlite3 *from, sqlite3 *to) {
    for (const char *name : {"NLS_NUMERIC_CHARACTERS", "NLS_DATE_FORMAT"}) {
        const std::vector<std::string> value =
            ColumnTexts(from, std::string("SELECT ora_nls_get('") + name + "')", 0);
        if (value.empty()) continue;
        Statement set(to, "SELECT ora_nls_set(?1, ?2)");
        sqlite3_bind_text(set.get(), 1, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(set.get(), 2, value[0].c_str(), -1, SQLITE_TRANSIENT);
        if (set.Step() != SQLITE_ROW) throw Error(set.ErrorMessage(), set.ErrorCode());
    }
}

} // namespace

void TakeSession(const std::shared_ptr<SqliteDb> &main, const std::shared_ptr<SqliteDb> &reader) {
    sqlite3 *from = main->Get();
    CopyPrivateRows(from, reader->Get());
    CopyNls(from, reader->db);
    // The profile's hook sees both as connections of the driver.
    SqliteConnection source(main, "reader"), target(reader, "reader");
    RunProfileShare(source, target);
}

bool CanOpenReader(sqlite3 *main) {
    std::vector<Schema> schemas;
    try {
        return ShareableSchemas(main, schemas);
    } catch (const Error &) {
        return false;
    }
}

std::shared_ptr<SqliteDb> OpenReader(const std::shared_ptr<SqliteDb> &main,
                                     const ReaderOptions &options) {
    std::vector<Schema> schemas;
    if (!ShareableSchemas(main->Get(), schemas)) return nullptr;
    sqlite3 *native = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &native,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                       SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    auto reader = std::make_shared<SqliteDb>(native, true); // closes on any failure below
    if (rc != SQLITE_OK) throw Error(std::string("Cannot open SQLite: ") + sqlite3_errstr(rc), rc);
    sqlite3_db_config(native, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(native, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(native, options.busyTimeoutMs);
    for (const Schema &schema : schemas) {
        Statement attach(native, "ATTACH DATABASE ?1 AS " + QuotedIdentifier(schema.name));
        const std::string uri = ReadOnlyUri(schema.file);
        sqlite3_bind_text(attach.get(), 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        if (attach.Step() != SQLITE_DONE)
            throw Error("Cannot attach " + schema.file + " as " + schema.name + ": " +
                            sqlite3_errmsg(native),
                        sqlite3_extended_errcode(native));
    }
    RegisterCompatFunctions(native);
    {
        SqliteConnection connection(reader, "reader");
        RunProfileSetUp(connection);
    }
    if (options.session) TakeSession(main, reader);
    reader->leader = main;
    return reader;
}

bool UncommittedChanges(sqlite3 *db) {
    if (sqlite3_get_autocommit(db)) return false;
    for (int i = 0;; ++i) {
        const char *schema = sqlite3_db_name(db, i);
        if (!schema) return false;
        if (i == 1 || sqlite3_txn_state(db, schema) != SQLITE_TXN_WRITE) continue; // 1: temp
        sqlite3_file *journal = nullptr;
        sqlite3_file_control(db, schema, SQLITE_FCNTL_JOURNAL_POINTER, &journal);
        // Without a journal (journal_mode OFF) nothing tells: count it as changed.
        if (!journal || journal->pMethods) return true;
    }
}

std::vector<uint32_t> DataVersions(sqlite3 *db) {
    std::vector<uint32_t> versions;
    for (const std::string &name : ColumnTexts(db, "PRAGMA database_list", 1)) {
        unsigned version = 0;
        sqlite3_file_control(db, name.c_str(), SQLITE_FCNTL_DATA_VERSION, &version);
        versions.push_back(version);
    }
    return versions;
}

} // namespace vazod::dbe::sqlite
