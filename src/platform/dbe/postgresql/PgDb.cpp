/*
 * Keeps one native connection usable by several cursors at once. Commands obtain the connection
 * through Get, which first reads the results of any pipeline still under way, because libpq must
 * leave pipeline mode before ordinary commands can run. Finished server cursors are only queued,
 * then closed together by FlushPendingCloses, while a rollback takes its own cursors off both
 * lists. Prepared statements are cached by parameter types and text, and failures leave through
 * Fail as an Error carrying the server's message.
 */
#include "dbe/postgresql/PgDb.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "core/Text.h"
#include "dbe/Error.h"

namespace vazod::dbe::postgresql {

namespace {

constexpr unsigned kTextOid = 25;

struct ResultFree {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

} // namespace

void Fail(PGconn *conn, const PGresult *result) {
    const char *message = result ? PQresultErrorMessage(result) : nullptr;
    if (!message || !*message) message = PQerrorMessage(conn);
    std::string text = core::TrimRight(message ? message : "");
    // The prefix is eight characters with its two spaces; other severities, such as FATAL, stay in
    // the text.
    if (text.rfind("ERROR:  ", 0) == 0) text = text.substr(8);
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // A connection that broke tells no SQLSTATE of its own.
    const std::string sqlState = state                              ? state
                                 : PQstatus(conn) == CONNECTION_BAD ? sqlstate::kConnectionFailure
                                                                    : "";
    throw Error(text.empty() ? "PostgreSQL command failed" : text, 0, sqlState);
}

PGconn *PgDb::Get() const {
    if (!conn) throw Error("Database connection is closed");
    // The callback is moved out before it runs: reading the pipeline sets settle to null, which
    // would otherwise destroy the function during its own call.
    if (settle) std::exchange(settle, nullptr)();
    return conn;
}

void PgDb::CheckInterrupted() const {
    if (interrupted)
        throw Error("canceling statement due to user request", 0, sqlstate::kQueryCanceled);
}

void PgDb::ClosingCursor(const std::string &name) {
    const unsigned long number = std::strtoul(name.c_str() + 7, nullptr, 10); // "vazod_cN"
    // A number no longer in openCursors was already closed or rolled back, so no CLOSE is queued
    // for it.
    if (openCursors.erase(number) > 0 && IsOpen()) pendingCloses.push_back(name);
}

void PgDb::TransactionUndone() {
    // The server dropped the cursors the transaction declared, WITH HOLD or not.
    openCursors.erase(openCursors.lower_bound(transactionFirstCursor), openCursors.end());
    // A queued CLOSE for a cursor that went with the rollback would fail on the server. With
    // transactionFirstCursor at 5, vazod_c4 stays queued and vazod_c6 goes.
    std::erase_if(pendingCloses, [this](const std::string &name) {
        return std::strtoul(name.c_str() + 7, nullptr, 10) >= transactionFirstCursor;
    });
}

void PgDb::FlushPendingCloses() {
    if (pendingCloses.empty()) return;
    std::string sql;
    for (const std::string &name : pendingCloses)
        sql += "CLOSE " + name + ";";
    pendingCloses.clear();
    Exec(Get(), sql);
}

void Exec(PGconn *conn, const std::string &sql) {
    Result result(PQexec(conn, sql.c_str()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        Fail(conn, result.get());
}

const PgDb::Statement &PgDb::Prepared(const std::string &sql, const std::vector<unsigned> &types) {
    std::string key;
    for (unsigned t : types)
        key += std::to_string(t) + ",";
    // Types {23, 0} give the key "23,0," plus a newline and the text. It holds the types as asked
    // for, not as settled, so the same call finds the entry again.
    key += "\n" + sql;
    auto found = statements.find(key);
    if (found != statements.end()) return found->second;
    const std::string name = "vazod_s" + std::to_string(statements.size() + 1);
    // A parameter whose type nothing in the text tells (":UF IS NULL") is text, as
    // Oracle takes an untyped bind.
    std::vector<unsigned> tried = types;
    // Inside a transaction a failed attempt would abort it: each one runs under a
    // savepoint there.
    const bool inTransaction = PQtransactionStatus(Get()) == PQTRANS_INTRANS;
    for (;;) {
        if (inTransaction) Exec(conn, "SAVEPOINT vazod_prepare");
        Result result(PQprepare(Get(), name.c_str(), sql.c_str(), static_cast<int>(tried.size()),
                                reinterpret_cast<const Oid *>(tried.data())));
        const bool prepared = result && PQresultStatus(result.get()) == PGRES_COMMAND_OK;
        // Run without Exec, so that a failure here cannot replace the error held in result, which
        // is examined below.
        if (inTransaction)
            PQclear(PQexec(conn, prepared ? "RELEASE vazod_prepare"
                                          : "ROLLBACK TO vazod_prepare; RELEASE vazod_prepare"));
        if (prepared) break;
        const std::string message = result ? PQresultErrorMessage(result.get()) : "";
        constexpr std::string_view kUntyped = "could not determine data type of parameter $";
        const size_t at = message.find(kUntyped);
        const size_t n = at == std::string::npos
                             ? 0
                             : std::strtoul(message.c_str() + at + kUntyped.size(), nullptr, 10);
        // Only a parameter still at 0 is retried as text: for {23, 0} and a message naming $2, the
        // next attempt uses {23, 25}. Each pass fills one 0, so the loop ends.
        if (n == 0 || n > tried.size() || tried[n - 1] != 0) Fail(conn, result.get());
        tried[n - 1] = kTextOid;
    }
    Result description(PQdescribePrepared(conn, name.c_str()));
    if (!description || PQresultStatus(description.get()) != PGRES_COMMAND_OK)
        Fail(conn, description.get());
    Statement statement{name, {}};
    for (int i = 0; i < PQnparams(description.get()); ++i)
        statement.paramTypes.push_back(PQparamtype(description.get(), i));
    // References into a std::map survive later insertions, so callers may hold the returned
    // statement while others are prepared.
    return statements.emplace(std::move(key), std::move(statement)).first->second;
}

} // namespace vazod::dbe::postgresql
