// The connection's own transactions on SQLite.

#include "dbe/Error.h"
#include "dbe/sqlite/SqliteConnection.h"
#include "dbe/sqlite/SqliteErrors.h"

namespace vazod::dbe::sqlite {

bool SqliteConnection::TryBeginWrite() {
    sqlite3 *db = db_->Get();
    if (db_->interrupted) throw SqliteError("interrupted", SQLITE_INTERRUPT);
    // A writer elsewhere holds the lock: answer at once, so that the caller can say
    // that it waits, and stop waiting when asked to.
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (rc == SQLITE_OK) return true;
    if ((rc & 0xff) == SQLITE_BUSY) return false;
    throw LastError(db);
}

bool SqliteConnection::TryLock(std::int32_t, std::int32_t) {
    if (!InTransaction()) throw Error("TryLock outside a transaction");
    return true;
}

void SqliteConnection::Commit() {
    sqlite3 *db = db_->Get();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const Error failure = LastError(db);
    Rollback(); // a commit that waited in vain for readers leaves the transaction open
    throw failure;
}

void SqliteConnection::Rollback() noexcept {
    if (InTransaction()) sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteConnection::InTransaction() const {
    return db_->IsOpen() && sqlite3_get_autocommit(db_->db) == 0;
}

} // namespace vazod::dbe::sqlite
