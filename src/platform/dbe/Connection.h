#pragma once
// One database connection of the engine, in a named session. It is either the
// engine's own (opened by URL, closed by Close) or adopted from its owner (a native
// connection the owner keeps: Close only lets go of it).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbe/Api.h"
#include "dbe/Cursor.h"

namespace vazod::dbe {

namespace dialect {
class Dialect;
struct Translation;
} // namespace dialect

class VAZOD_DBE_API Connection {
  public:
    Connection(std::string session, std::string driver);
    virtual ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const std::string &SessionName() const { return session_; }
    const std::string &DriverName() const { return driver_; }

    // Prepares an Oracle statement (translated for the driver). Raises dbe::Error.
    virtual std::unique_ptr<Cursor> Prepare(std::string_view oracleSql) = 0;
    // The driver's text for an Oracle statement (diagnostics and tests).
    virtual dialect::Translation Translate(std::string_view oracleSql) const = 0;

    // Prepare, run, and drain: for statements whose rows nobody reads.
    void Execute(std::string_view oracleSql);
    // Runs the driver's own SQL as written (one or more statements, no binds, no
    // translation): set-up scripts of a connection profile. Raises dbe::Error.
    virtual void ExecuteNative(std::string_view nativeSql) = 0;

    // Statements prepared once per connection and re-bound by later cursors of the
    // same text (on from the start); off, every cursor prepares its own (measurements).
    virtual void SetStatementCache(bool /*on*/) {}
    // Detail queries run ahead of their master (Cursor::RunAhead) and long results are
    // read ahead on a thread of their own, where the driver can (on from the start);
    // off, every statement runs in its turn on the caller's thread (measurements).
    void SetRunAhead(bool on) { runAhead_ = on; }
    bool RunAheadAllowed() const { return runAhead_; }

    // Damage the engine finds in the connection's storage, one line per damaged file
    // ("FILE: what"); empty when sound. A server checks its own storage: nothing to do.
    virtual std::vector<std::string> CheckStorage() { return {}; }
    // The same check in parts that may run at the same time as each other and as this
    // connection's own work, each on a connection of its own that only reads (SQLite:
    // each table of each file). A part returns the damage it finds, in the words of
    // CheckStorage, and gives up when `stop` is set. Empty: nothing to check.
    // dbe::StorageCheck runs them.
    using StoragePart = std::function<std::vector<std::string>(const std::atomic<bool> &stop)>;
    virtual std::vector<StoragePart> StorageCheckParts() { return {}; }

    // A transaction of the connection's own around the statements that follow (a block
    // inside it runs under a savepoint). TryBeginWrite starts one that will write into
    // `table` ("schema.table"): SQLite takes the write lock of the file that holds it at
    // once (by a write that changes nothing) and, when another connection holds that
    // lock, starts nothing and returns false at once; the other files are locked only
    // as statements write them, so readers of those files never hold up the commit. A
    // server starts the transaction at once. Raises dbe::Error for any other failure.
    virtual bool TryBeginWrite(std::string_view table) = 0;
    // Holds the lock `key` of the lock space `space` until the transaction ends (taken
    // inside one); false at once when another connection holds it. SQLite's write lock
    // already keeps every other writer out: always true there.
    virtual bool TryLock(std::int32_t space, std::int32_t key) = 0;
    // Raises dbe::Error when the commit fails; the transaction is then undone.
    virtual void Commit() = 0;
    // Undoes the transaction. Never raises: a connection that broke undid it already.
    virtual void Rollback() noexcept = 0;
    virtual bool InTransaction() const = 0;

    // Stops the work running on this connection, from any other thread: the statement
    // running fails with the driver's error for an interrupted statement, and so do
    // those started afterwards, until ClearInterrupt (called once that work has ended).
    virtual void Interrupt() {}
    virtual void ClearInterrupt() {}

    virtual bool IsOpen() const = 0;
    virtual bool OwnsNative() const = 0;
    virtual void *Native() const = 0; // sqlite3 *, PGconn *, ...
    virtual void Close() = 0;

  private:
    std::string session_;
    std::string driver_;
    bool runAhead_ = true;
};

} // namespace vazod::dbe
