#include "dbe/sqlite/SqliteStorageCheck.h"

#include <algorithm>
#include <cstdlib>

#include "dbe/Error.h"
#include "dbe/sqlite/SqliteStatement.h"
#include "dbe/sqlite/SqliteText.h"

namespace vazod::dbe::sqlite {

namespace {

struct Table {
    std::string name;
    double rows = 0; // as ANALYZE last counted them: the larger first
};

// The file's tables (its schema table too), the larger first.
std::vector<Table> TablesOf(sqlite3 *db, const std::string &schema) {
    std::vector<Table> tables{{"sqlite_schema", 0}};
    for (const std::string &name : ColumnTexts(db,
                                               "SELECT name FROM " + QuotedIdentifier(schema) +
                                                   ".sqlite_schema WHERE type = 'table'",
                                               0))
        tables.push_back({name, 0});
    std::vector<std::string> stats;
    try {
        stats = ColumnTexts(
            db, "SELECT tbl || ' ' || stat FROM " + QuotedIdentifier(schema) + ".sqlite_stat1", 0);
    } catch (const Error &) {
        // never analysed: the order of the schema
    }
    for (const std::string &line : stats) {
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        const double rows = space == std::string::npos ? 0 : std::atof(line.c_str() + space + 1);
        for (Table &t : tables)
            if (t.name == name) t.rows = std::max(t.rows, rows);
    }
    std::stable_sort(tables.begin(), tables.end(),
                     [](const Table &a, const Table &b) { return a.rows > b.rows; });
    return tables;
}

int StopWhenAsked(void *stop) {
    return static_cast<const std::atomic<bool> *>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

// quick_check of one table and its indexes, on a connection of its own that opens the
// file read-only.
std::vector<std::string> CheckTable(const std::string &file, const std::string &table,
                                    const std::atomic<bool> &stop) {
    sqlite3 *raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    struct Close {
        sqlite3 *db;
        ~Close() { sqlite3_close_v2(db); }
    } closing{raw};
    if (rc != SQLITE_OK) return {file + ": " + sqlite3_errstr(rc)};
    sqlite3_busy_timeout(raw, 5000);
    sqlite3_progress_handler(raw, 1000, StopWhenAsked,
                             const_cast<void *>(static_cast<const void *>(&stop)));
    std::vector<std::string> result;
    try {
        result = ColumnTexts(raw, "PRAGMA main.quick_check(" + QuotedIdentifier(table) + ")", 0);
    } catch (const Error &e) {
        result = {e.what()};
    }
    if (stop) return {}; // stopped part-way: nothing found
    if (result.size() == 1 && result[0] == "ok") return {};
    return {file + ": " + (result.empty() ? std::string("?") : result[0])};
}

} // namespace

std::vector<Connection::StoragePart> StorageCheckParts(sqlite3 *db) {
    std::vector<Connection::StoragePart> parts;
    for (const std::string &schema : ColumnTexts(db, "PRAGMA database_list", 1)) {
        const char *name = sqlite3_db_filename(db, schema.c_str());
        if (schema == "temp" || !name || !*name) continue; // held in memory: nothing on disk
        const std::string file = name;
        std::vector<Table> tables;
        try {
            tables = TablesOf(db, schema);
        } catch (const Error &e) {
            const std::string damage = file + ": " + e.what();
            parts.push_back(
                [damage](const std::atomic<bool> &) { return std::vector<std::string>{damage}; });
            continue;
        }
        for (const Table &table : tables)
            parts.push_back([file, table = table.name](const std::atomic<bool> &stop) {
                return CheckTable(file, table, stop);
            });
    }
    return parts;
}

} // namespace vazod::dbe::sqlite
