// The connection's own transactions on PostgreSQL, and the advisory locks held for
// one of them.

#include <libpq-fe.h>

#include <memory>
#include <string>

#include "dbe/Error.h"
#include "dbe/postgresql/PgConnection.h"

namespace vazod::dbe::postgresql {

namespace {

struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

} // namespace

bool PgConnection::TryBeginWrite(std::string_view) {
    db_->CheckInterrupted();
    Exec(db_->Get(), "BEGIN");
    db_->TransactionStarted();
    db_->MayHaveChanged();
    return true;
}

bool PgConnection::TryLock(std::int32_t space, std::int32_t key) {
    db_->CheckInterrupted();
    const std::string values[] = {std::to_string(space), std::to_string(key)};
    const char *params[] = {values[0].c_str(), values[1].c_str()};
    Result r(PQexecParams(db_->Get(), "SELECT pg_try_advisory_xact_lock($1::int4, $2::int4)", 2,
                          nullptr, params, nullptr, nullptr, 0));
    if (!r || PQresultStatus(r.get()) != PGRES_TUPLES_OK) Fail(db_->conn, r.get());
    return PQntuples(r.get()) == 1 && std::string(PQgetvalue(r.get(), 0, 0)) == "t";
}

void PgConnection::Commit() {
    PGconn *conn = db_->Get();
    db_->MayHaveChanged(); // what it changed is no longer its own
    Result r(PQexec(conn, "COMMIT"));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        db_->TransactionUndone();
        Fail(conn, r.get());
    }
    // A transaction a failed statement aborted ends as ROLLBACK, without an error.
    if (std::string(PQcmdStatus(r.get())) != "COMMIT") {
        db_->TransactionUndone();
        throw Error("COMMIT: the transaction had failed and was rolled back", 0, "40000");
    }
}

void PgConnection::Rollback() noexcept {
    if (!InTransaction()) return;
    try {
        db_->Get(); // a pipeline of runs made ahead settled first
    } catch (...) {
        // the rollback below reports nothing either
    }
    db_->MayHaveChanged();
    PQclear(PQexec(db_->conn, "ROLLBACK"));
    db_->TransactionUndone();
}

bool PgConnection::InTransaction() const {
    return db_->IsOpen() && PQtransactionStatus(db_->conn) != PQTRANS_IDLE;
}

} // namespace vazod::dbe::postgresql
