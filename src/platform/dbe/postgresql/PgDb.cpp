#include "dbe/postgresql/PgDb.h"

#include <memory>

#include "dbe/Error.h"

namespace vazod::dbe::postgresql {

namespace {

struct ResultFree {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

std::string Trimmed(const char *message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

void Fail(PGconn *conn, const PGresult *result) {
    const char *message = result ? PQresultErrorMessage(result) : nullptr;
    if (!message || !*message) message = PQerrorMessage(conn);
    std::string text = Trimmed(message);
    if (text.rfind("ERROR:  ", 0) == 0) text = text.substr(8);
    throw Error(text.empty() ? "PostgreSQL command failed" : text);
}

PGconn *PgDb::Get() const {
    if (!conn) throw Error("Database connection is closed");
    return conn;
}

void Exec(PGconn *conn, const std::string &sql) {
    Result result(PQexec(conn, sql.c_str()));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        Fail(conn, result.get());
}

const std::string &PgDb::Prepared(const std::string &sql, const std::vector<unsigned> &types) {
    std::string key;
    for (unsigned t : types)
        key += std::to_string(t) + ",";
    key += "\n" + sql;
    auto found = statements.find(key);
    if (found != statements.end()) return found->second;
    const std::string name = "vazod_s" + std::to_string(statements.size() + 1);
    Result result(PQprepare(Get(), name.c_str(), sql.c_str(), static_cast<int>(types.size()),
                            reinterpret_cast<const Oid *>(types.data())));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail(conn, result.get());
    return statements.emplace(std::move(key), name).first->second;
}

} // namespace vazod::dbe::postgresql
