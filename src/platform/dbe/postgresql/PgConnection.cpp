#include "dbe/postgresql/PgConnection.h"

#include "dbe/Error.h"
#include "dbe/postgresql/PgCursor.h"
#include "dbe/postgresql/PgReaders.h"

namespace vazod::dbe::postgresql {

PgConnection::PgConnection(std::shared_ptr<PgDb> db, std::string session)
    : Connection(std::move(session), "postgresql"), db_(std::move(db)) {}

PgConnection::~PgConnection() = default;

dialect::Translation PgConnection::Translate(std::string_view oracleSql) const {
    return dialect::PostgresDialect().Translate(oracleSql, this);
}

std::unique_ptr<Cursor> PgConnection::Prepare(std::string_view oracleSql) {
    // Raises on a closed connection before translating, because CatalogText would answer "" there
    // and the translation would go on without the catalog.
    db_->Get();
    return std::make_unique<PgCursor>(db_, Translate(oracleSql));
}

void PgConnection::Interrupt() {
    // The server stops the command running, which then fails with SQLSTATE 57014;
    // the commands sent afterwards fail before they are sent (PgDb::Get).
    db_->interrupted = true;
    char ignored[256];
    if (db_->cancel) PQcancel(db_->cancel, ignored, sizeof ignored);
    const std::lock_guard lock(db_->readersLock);
    if (db_->readers) db_->readers->Cancel();
}

void PgConnection::ClearInterrupt() {
    db_->interrupted = false;
}

void PgConnection::ExecuteNative(std::string_view nativeSql) {
    db_->CheckInterrupted();
    PGconn *conn = db_->Get();
    db_->MayHaveChanged();
    // The cursors closed so far are closed before a native command, which may end
    // the transaction they were declared in: a ROLLBACK would drop them and leave
    // their CLOSE to fail on the next command. A failed transaction takes no command
    // but its ROLLBACK, which drops them.
    if (PQtransactionStatus(conn) == PQTRANS_INERROR)
        db_->pendingCloses.clear();
    else
        db_->FlushPendingCloses();
    Exec(conn, std::string(nativeSql));
}

std::string PgConnection::CatalogText(const char *sql,
                                      const std::vector<std::string> &values) const {
    if (!db_->IsOpen()) return {};
    std::vector<const char *> pointers;
    for (const std::string &v : values)
        pointers.push_back(v.c_str());
    PGresult *r = PQexecParams(db_->Get(), sql, static_cast<int>(values.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0);
    std::string text;
    if (r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
        text = PQgetvalue(r, 0, 0);
    PQclear(r);
    return text;
}

bool PgConnection::IsRelation(std::string_view schema, std::string_view name) const {
    const std::string key = std::string(schema) + "." + std::string(name);
    auto found = relations_.find(key);
    if (found != relations_.end()) return found->second;
    // to_regclass gives NULL for an unknown name instead of an error, and a true boolean arrives
    // as the text "t".
    const bool relation = CatalogText("SELECT to_regclass($1) IS NOT NULL", {key}) == "t";
    return relations_[key] = relation;
}

std::string PgConnection::ColumnTypeName(std::string_view schema, std::string_view table,
                                         std::string_view column) const {
    const std::string key =
        std::string(schema) + "." + std::string(table) + "." + std::string(column);
    auto found = columnTypes_.find(key);
    if (found != columnTypes_.end()) return found->second;
    // The type comes with its modifier, for example numeric(10,2). An unknown table or column
    // gives "", on which UnionNulls leaves its NULL as it is.
    const std::string type = CatalogText(
        "SELECT format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a "
        "WHERE a.attrelid = to_regclass($1 || '.' || $2) AND a.attname = $3 AND NOT a.attisdropped",
        {std::string(schema), std::string(table), std::string(column)});
    return columnTypes_[key] = type;
}

} // namespace vazod::dbe::postgresql
