#pragma once
// The native PostgreSQL connection shared by a connection and its cursors, with
// what the driver keeps per connection: the statements prepared on the server
// (by translated text) and the server cursors waiting to be closed.

#include <libpq-fe.h>

#include <map>
#include <string>
#include <vector>

namespace vazod::dbe::postgresql {

struct PgDb {
    PgDb(PGconn *native, bool owned) : conn(native), owned(owned) {}
    ~PgDb() { Close(); }
    PgDb(const PgDb &) = delete;
    PgDb &operator=(const PgDb &) = delete;

    void Close() {
        if (owned && conn) PQfinish(conn);
        conn = nullptr;
    }
    bool IsOpen() const { return conn != nullptr; }
    // Raises dbe::Error when the connection has been closed.
    PGconn *Get() const;

    // The server-side name of the prepared statement for the text, preparing it on
    // first use. Raises dbe::Error.
    const std::string &Prepared(const std::string &sql, const std::vector<unsigned> &types);
    // A name for a new server cursor.
    std::string NextCursorName() { return "vazod_c" + std::to_string(++cursors); }

    PGconn *conn;
    const bool owned;
    std::map<std::string, std::string> statements; // type oids + text -> name
    std::vector<std::string> pendingCloses;        // cursors to close before the next command
    unsigned long cursors = 0;
};

// Runs a command without results; raises dbe::Error with the server's message.
void Exec(PGconn *conn, const std::string &sql);
// The server's message of a failed result (or of the connection), and its SQLSTATE.
[[noreturn]] void Fail(PGconn *conn, const PGresult *result);

} // namespace vazod::dbe::postgresql
