#include "routines/StandInConnection.h"

#include <sqlite3.h>

namespace vazod::hostdb {

void RegisterRoutines(sqlite3 *) {}

void CreatePrivateTables(sqlite3 *db) {
    sqlite3_exec(db,
                 "CREATE TEMP TABLE IF NOT EXISTS clausula_in (CHAVE INTEGER, NUMERO NUMERIC, "
                 "DATA REAL, CARACTER TEXT);"
                 "CREATE TEMP TABLE IF NOT EXISTS vazod_session (name TEXT, c_value TEXT, "
                 "n_value NUMERIC);",
                 nullptr, nullptr, nullptr);
}

} // namespace vazod::hostdb
