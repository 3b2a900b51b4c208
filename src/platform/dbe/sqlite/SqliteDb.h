#pragma once
// The native SQLite connection shared by a connection and its cursors. Closing the
// connection while cursors still exist leaves them unusable (they raise an error)
// but safe: SQLite frees the connection once the last statement is finalized.
//
// Statements of cursors that are gone stay prepared, by their text, for the next
// cursor of the same text: a query opened again (a register run after another, a
// lookup, a count) is only re-bound, not compiled again.

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dbe/sqlite/SqliteStatement.h"

namespace vazod::dbe::sqlite {

// How long a statement of the engine's connections waits for a lock another
// connection holds before it fails as busy.
inline constexpr int kBusyTimeoutMs = 5000;

struct SqliteDb {
    SqliteDb(sqlite3 *native, bool owned);
    ~SqliteDb() { Close(); }
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    void Close();
    bool IsOpen() const { return db != nullptr; }
    // Raises dbe::Error when the connection has been closed.
    sqlite3 *Get() const;
    std::string Message() const { return db ? sqlite3_errmsg(db) : "not connected"; }

    // A statement of this text: one kept from an earlier cursor, else prepared now
    // (see Statement for `tail`; a kept one was a whole text).
    Statement Take(const std::string &sql, const char **tail);
    // Keeps a statement a cursor is done with (reset, bindings cleared) for the next
    // cursor of its text; finalizes it when the cache is off or full.
    void Keep(const std::string &sql, Statement statement);
    // Off: every cursor prepares its statements anew (measurements).
    void SetCaching(bool on);
    // The schema changed through this connection: a kept statement would describe the
    // columns as they were until its next run, so none is kept.
    void SchemaChanged() { FinalizeKept(); }
    // Whether a statement's text changes the schema (CREATE, DROP, ALTER, ...).
    static bool ChangesSchema(std::string_view sql);

    sqlite3 *db;
    const bool owned;
    // Set by another thread to stop this connection's work: every statement fails as
    // interrupted at its next check (SQLite's progress handler, every few thousand
    // steps) until it is cleared. sqlite3_interrupt would not do: its mark stays while
    // any statement of the connection is open (a dataset half read), and would stop
    // the next run's statements too.
    std::atomic<bool> interrupted = false;
    // A connection beside another (sqlite/SqliteReaders.h) stops with it as well.
    std::shared_ptr<const SqliteDb> leader;
    bool Stopped() const {
        return interrupted.load(std::memory_order_relaxed) || (leader && leader->Stopped());
    }

  private:
    static constexpr size_t kMaxKept = 64;
    std::unordered_multimap<std::string, sqlite3_stmt *> kept_;
    bool caching_ = true;
    void FinalizeKept();
};

} // namespace vazod::dbe::sqlite
