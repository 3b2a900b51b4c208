#pragma once
// The native SQLite connection shared by a connection and its cursors. Closing the
// connection while cursors still exist leaves them unusable (they raise an error)
// but safe: SQLite frees the connection once the last statement is finalized.

#include <sqlite3.h>

#include <string>

namespace vazod::dbe::sqlite {

struct SqliteDb {
    SqliteDb(sqlite3 *native, bool owned) : db(native), owned(owned) {}
    ~SqliteDb() { Close(); }
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    void Close() {
        if (owned && db) sqlite3_close_v2(db);
        db = nullptr;
    }
    bool IsOpen() const { return db != nullptr; }
    // Raises dbe::Error when the connection has been closed.
    sqlite3 *Get() const;
    std::string Message() const { return db ? sqlite3_errmsg(db) : "not connected"; }

    sqlite3 *db;
    const bool owned;
};

} // namespace vazod::dbe::sqlite
