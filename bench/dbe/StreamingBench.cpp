// How much TQuery adds to reading a long result: the same rows read by stepping the
// SQLite statement directly (the baseline) and through TQuery with field lookups
// cached by index. Prints both times and their ratio; run it with the row count:
//   bench_dbe_streaming [rows]   (default 1000000)

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/TDatabase.h"
#include "db/TQuery.h"
#include "dbe/Engine.h"

using namespace vazod;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char *kQuery =
    "select id, documento, valor, data_emissao, observacao from zovir_ari.nota order by id";

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Rows follow from i alone, so each run reads the same data: i = 4 gives documento 1004, valor
// 5.0, data_emissao 45296 and 'Observação 4'. The CTE's first row comes before its WHERE test, so
// a count below 1 still inserts one row.
void Fill(sqlite3 *db, long rows) {
    sqlite3_exec(
        db,
        "CREATE TABLE zovir_ari.nota (id INTEGER PRIMARY KEY, documento NUMBER, valor NUMBER, "
        "data_emissao DATE, observacao VARCHAR2(60))",
        nullptr, nullptr, nullptr);
    const std::string fill =
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO zovir_ari.nota SELECT i, 1000 + i, i * 1.25, 45292 + i % 180, "
        "'Observação ' || (i % 97) FROM s";
    sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
}

// Adds to the checksum in the same order and grouping as ThroughTQuery; floating-point sums depend
// on both, and main compares them exactly. Preparing and finalizing the statement fall inside the
// time.
double Baseline(sqlite3 *db, double &checksum) {
    const auto start = Clock::now();
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, kQuery, -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        checksum += sqlite3_column_double(stmt, 2) + sqlite3_column_double(stmt, 3);
        checksum += static_cast<double>(sqlite3_column_bytes(stmt, 4));
        (void)sqlite3_column_text(stmt, 4);
    }
    sqlite3_finalize(stmt);
    return Seconds(start);
}

// Finds its connection by the alias, so main must have adopted the handle under "Data_Base" first.
// The time is taken before q is destroyed.
double ThroughTQuery(double &checksum) {
    const auto start = Clock::now();
    db::TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Add(kQuery);
    q.Open();
    // Looked up once after Open; the references are read again for each record, keeping name
    // lookups out of the loop.
    db::TField &valor = q.FieldByName("VALOR");
    db::TField &data = q.FieldByName("DATA_EMISSAO");
    db::TField &obs = q.FieldByName("OBSERVACAO");
    for (; !q.Eof(); q.Next()) {
        checksum += valor.AsFloat() + data.AsDateTime();
        checksum += static_cast<double>(obs.AsString().size());
    }
    return Seconds(start);
}

} // namespace

int main(int argc, char **argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    // An in-memory SQLite database belongs to its connection, so filling and both readings must
    // share this handle.
    vazod_dbe_conn *host = dbe::Engine::Instance().Connect("sqlite::memory:");
    Fill(static_cast<sqlite3 *>(host->connection->Native()), rows);
    db::TDatabase database;
    database.SetDatabaseName("Data_Base");
    database.AdoptHandle(host);

    double a = 0, b = 0;
    const double base = Baseline(static_cast<sqlite3 *>(host->connection->Native()), a);
    const double ours = ThroughTQuery(b);
    std::printf("rows %ld: sqlite3_step %.3f s, TQuery %.3f s, ratio %.2f (checksums %s)\n", rows,
                base, ours, ours / base, a == b ? "equal" : "DIFFER");
    // The database lets go of the adopted handle before the engine disconnects it.
    database.Close();
    dbe::Engine::Instance().Disconnect(host);
    return a == b ? 0 : 1;
}
