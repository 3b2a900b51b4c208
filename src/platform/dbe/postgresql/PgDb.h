#pragma once
// The native PostgreSQL connection shared by a connection and its cursors, with
// what the driver keeps per connection: the statements prepared on the server
// (by translated text) and the server cursors waiting to be closed.

#include <libpq-fe.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vazod::dbe::postgresql {

class PgReaders;

struct PgDb {
    PgDb(PGconn *native, bool owned)
        : conn(native), owned(owned), cancel(native ? PQgetCancel(native) : nullptr) {}
    ~PgDb() { Close(); }
    PgDb(const PgDb &) = delete;
    PgDb &operator=(const PgDb &) = delete;

    void Close() {
        {
            const std::lock_guard lock(readersLock);
            readers.reset();
        }
        if (cancel) PQfreeCancel(cancel);
        cancel = nullptr;
        if (owned && conn) PQfinish(conn);
        conn = nullptr;
    }
    bool IsOpen() const { return conn != nullptr; }
    // Raises dbe::Error when the connection has been closed. Every command is sent
    // through it: a pipeline of runs made ahead is settled first (its results read).
    PGconn *Get() const;
    // Raises the error of an interrupted statement while the work is being stopped.
    void CheckInterrupted() const;

    // A statement prepared on the server: its name and the parameter types the
    // server settled on (those left 0 are inferred from the text).
    struct Statement {
        std::string name;
        std::vector<unsigned> paramTypes;
    };
    // The prepared statement for the text and parameter types, prepared on first
    // use. Raises dbe::Error.
    const Statement &Prepared(const std::string &sql, const std::vector<unsigned> &types);
    // A name for a new server cursor, open from now on until ClosingCursor.
    std::string NextCursorName() {
        std::string name = "vazod_c" + std::to_string(++cursors);
        openCursors.insert(cursors);
        return name;
    }
    // A cursor its owner is done with: closed before the next command, unless the
    // rollback of the transaction that declared it took it already.
    void ClosingCursor(const std::string &name);
    // The transaction that starts now (its cursors go with it when it is undone), and
    // its end.
    void TransactionStarted() { transactionFirstCursor = cursors + 1; }
    void TransactionUndone();
    // Closes the server cursors of cursors closed since the last command.
    void FlushPendingCloses();

    PGconn *conn;
    const bool owned;
    // Made with the connection, so that another thread can cancel its command
    // without touching the PGconn.
    PGcancel *cancel;
    std::atomic<bool> interrupted = false;       // see Connection::Interrupt
    std::map<std::string, Statement> statements; // type oids + text -> statement
    std::vector<std::string> pendingCloses;      // cursors to close before the next command
    unsigned long cursors = 0;
    std::set<unsigned long> openCursors;      // by number, as NextCursorName names them
    unsigned long transactionFirstCursor = 0; // the first cursor of the current transaction
    // Reads the results of a pipeline still on the way (PgCursor::RunAhead), set while
    // there is one.
    mutable std::function<void()> settle;
    // Moves on with every command that may change what the connection's statements see
    // (a statement run here, a native command, a transaction's start or end): readers
    // beside it take its state again (PgReaders::Sync).
    unsigned long generation = 1;
    void MayHaveChanged() { ++generation; }
    // The readers beside it, made by the first statement that runs ahead on them (the
    // lock: Connection::Interrupt reaches them from another thread).
    std::shared_ptr<PgReaders> readers;
    std::mutex readersLock;
};

// The session settings every connection of the driver gets (PgDriver).
const char *SessionSettingsSql();

// Runs a command without results; raises dbe::Error with the server's message.
void Exec(PGconn *conn, const std::string &sql);
// The server's message of a failed result (or of the connection), and its SQLSTATE.
[[noreturn]] void Fail(PGconn *conn, const PGresult *result);

} // namespace vazod::dbe::postgresql
