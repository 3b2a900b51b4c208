#include "dbe/postgresql/PgConnection.h"

#include "dbe/Error.h"
#include "dbe/postgresql/PgCursor.h"

namespace vazod::dbe::postgresql {

PgConnection::PgConnection(std::shared_ptr<PgDb> db, std::string session)
    : Connection(std::move(session), "postgresql"), db_(std::move(db)) {}

PgConnection::~PgConnection() = default;

dialect::Translation PgConnection::Translate(std::string_view oracleSql) const {
    return dialect::PostgresDialect().Translate(oracleSql, this);
}

std::unique_ptr<Cursor> PgConnection::Prepare(std::string_view oracleSql) {
    db_->Get();
    return std::make_unique<PgCursor>(db_, Translate(oracleSql));
}

void PgConnection::ExecuteNative(std::string_view nativeSql) {
    Exec(db_->Get(), std::string(nativeSql));
}

bool PgConnection::IsRelation(std::string_view schema, std::string_view name) const {
    if (!db_->IsOpen()) return false;
    const std::string key = std::string(schema) + "." + std::string(name);
    auto found = relations_.find(key);
    if (found != relations_.end()) return found->second;
    const char *values[] = {key.c_str()};
    PGresult *r = PQexecParams(db_->conn, "SELECT to_regclass($1) IS NOT NULL", 1, nullptr, values,
                               nullptr, nullptr, 0);
    const bool relation = r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 &&
                          PQgetvalue(r, 0, 0)[0] == 't';
    PQclear(r);
    return relations_[key] = relation;
}

} // namespace vazod::dbe::postgresql
