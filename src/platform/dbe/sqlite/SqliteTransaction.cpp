// The connection's own transactions on SQLite.

#include <chrono>
#include <string>
#include <thread>

#include "dbe/Error.h"
#include "dbe/sqlite/SqliteConnection.h"
#include "dbe/sqlite/SqliteErrors.h"

namespace vazod::dbe::sqlite {

namespace {

// How long a commit goes on trying while readers of the file it writes finish.
constexpr auto kCommitPatience = std::chrono::seconds(30);

bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(c == '_' || c == '.' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

bool SqliteConnection::TryBeginWrite(std::string_view table) {
    sqlite3 *db = db_->Get();
    if (db_->interrupted) throw SqliteError("interrupted", SQLITE_INTERRUPT);
    if (!IsPlainName(table)) throw Error("TryBeginWrite: not a table name: " + std::string(table));
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) throw LastError(db);
    // BEGIN IMMEDIATE would take the write lock of every attached file, and a commit
    // would then wait for every reader of any of them: only `table`'s file is locked,
    // by a write that changes nothing. Another writer there answers at once, so the
    // caller can say that it waits, and stop waiting when asked to.
    sqlite3_busy_timeout(db, 0);
    const std::string lock = "DELETE FROM " + std::string(table) + " WHERE 0";
    const int rc = sqlite3_exec(db, lock.c_str(), nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (rc == SQLITE_OK) return true;
    const Error failure = LastError(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY) return false;
    throw failure;
}

bool SqliteConnection::TryLock(std::int32_t, std::int32_t) {
    if (!InTransaction()) throw Error("TryLock outside a transaction");
    return true;
}

void SqliteConnection::Commit() {
    sqlite3 *db = db_->Get();
    // A commit that finds readers of its file (each one waits kBusyTimeoutMs) keeps its
    // transaction: it is tried again while they finish.
    const auto until = std::chrono::steady_clock::now() + kCommitPatience;
    for (;;) {
        const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        if ((rc & 0xff) != SQLITE_BUSY || !InTransaction() ||
            std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Error failure = LastError(db);
    Rollback();
    throw failure;
}

void SqliteConnection::Rollback() noexcept {
    if (InTransaction()) sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteConnection::InTransaction() const {
    return db_->IsOpen() && sqlite3_get_autocommit(db_->db) == 0;
}

} // namespace vazod::dbe::sqlite
