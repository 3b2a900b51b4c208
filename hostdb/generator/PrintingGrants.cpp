#include "generator/PrintingGrants.h"

#include <libpq-fe.h>

#include <memory>

#include "schema/SchemaScripts.h"

namespace vazod::hostdb {

namespace {

struct ConnectionClose {
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct ResultClear {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

std::string Message(PGconn *c) {
    std::string text = PQerrorMessage(c);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Runs `sql` with `role` as its one parameter ($1), or without parameters.
Result Run(PGconn *c, const std::string &sql, const std::string *role = nullptr) {
    const char *values[] = {role ? role->c_str() : nullptr};
    Result r(PQexecParams(c, sql.c_str(), role ? 1 : 0, nullptr, values, nullptr, nullptr, 0));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw core::Exception(Message(c));
    return r;
}

} // namespace

void GrantPrinting(const std::string &url, const std::string &role) {
    if (!url.starts_with("postgresql://") && !url.starts_with("postgres://"))
        throw EGrantRefused("grant needs a PostgreSQL URL, not '" + url + "'");
    if (role.empty()) throw EGrantRefused("grant needs the name of a role");
    std::unique_ptr<PGconn, ConnectionClose> c(PQconnectdb(url.c_str()));
    if (!c || PQstatus(c.get()) != CONNECTION_OK)
        throw core::Exception("cannot connect to PostgreSQL: " + (c ? Message(c.get()) : ""));
    if (PQntuples(
            Run(c.get(), "SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1", &role).get()) == 0)
        throw EGrantRefused("the role '" + role + "' does not exist on the server");
    Run(c.get(), "BEGIN");
    try {
        // The script reads the role from this setting, for this transaction only.
        Run(c.get(), "SELECT set_config('vazod.papel_impressao', $1, true)", &role);
        Run(c.get(), std::string(PostgresScript("grants")));
        Run(c.get(), "COMMIT");
    } catch (...) {
        PQclear(PQexec(c.get(), "ROLLBACK"));
        throw;
    }
}

} // namespace vazod::hostdb
