#pragma once
// Connections beside a SQLite connection that only read what it reads, for work that
// runs at the same time as its own: the detail statements read ahead of a report, the
// storage check. A reader has the connection's files attached read-only under the
// same names (it can take no write lock: a writer sees nothing of it), the same
// functions and routines, and, copied when it opens (or by TakeSession), the rows of
// the connection's private tables and its session state.
//
// A reader sees what the connection has committed. A file in rollback-journal mode
// takes no commit while a statement of the connection reads it (its shared lock), so
// a reader then sees exactly the connection's data. None is given where that cannot
// hold: a schema held in memory, a file in WAL mode (each reader keeps a snapshot of
// its own there).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbe/sqlite/SqliteDb.h"

namespace vazod::dbe::sqlite {

struct ReaderOptions {
    // Copy the private tables' rows and the session state (a reader of statements that
    // may read them); the storage check needs neither.
    bool session = true;
    // How long a statement waits for a file another connection is writing: 0 makes it
    // fail at once (a reader ahead leaves that run to the connection itself).
    int busyTimeoutMs = 0;
};

// Whether `main` can have a reader (its schemas on disk, none in WAL mode).
bool CanOpenReader(sqlite3 *main);

// A reader beside `main`, or null when `main` cannot have one. Raises dbe::Error
// when opening it fails.
std::shared_ptr<SqliteDb> OpenReader(const std::shared_ptr<SqliteDb> &main,
                                     const ReaderOptions &options);

// Copies `main`'s private tables' rows and session state into `reader` again.
void TakeSession(const std::shared_ptr<SqliteDb> &main, const std::shared_ptr<SqliteDb> &reader);

// Whether `db` holds changes to a file (not temp) that it has not committed: a write
// transaction open on it that has written a page (its journal open). A write
// transaction that has written nothing yet (BEGIN IMMEDIATE) holds none.
bool UncommittedChanges(sqlite3 *db);

// The data version of every schema of `db`, temp included (SQLITE_FCNTL_DATA_VERSION):
// it moves with every change made through the connection, committed or not, and with
// every commit of another connection.
std::vector<uint32_t> DataVersions(sqlite3 *db);

} // namespace vazod::dbe::sqlite
