#include "routines/StandInConnection.h"

#include <memory>

#include <sqlite3.h>

#include "core/Exceptions.h"
#include "routines/RoutineGroups.h"
#include "routines/RoutineRegistrar.h"

namespace vazod::hostdb {

namespace {

// Oracle converts text written into a DATE or NUMBER column under the session's
// NLS settings; the triggers do the same for the text the library binds.
constexpr const char *kPrivateTables = R"sql(
CREATE TEMP TABLE IF NOT EXISTS clausula_in (
    CHAVE    INTEGER,
    NUMERO   NUMERIC,
    DATA     DATE,
    CARACTER TEXT
);
CREATE INDEX IF NOT EXISTS temp.clausula_in_chave ON clausula_in (CHAVE, NUMERO);
CREATE TEMP TRIGGER IF NOT EXISTS clausula_in_numero_insert AFTER INSERT ON clausula_in
WHEN typeof(new.NUMERO) = 'text'
BEGIN
    UPDATE clausula_in SET NUMERO = vazod__to_number_nls(new.NUMERO) WHERE rowid = new.rowid;
END;
CREATE TEMP TRIGGER IF NOT EXISTS clausula_in_numero_update AFTER UPDATE OF NUMERO ON clausula_in
WHEN typeof(new.NUMERO) = 'text'
BEGIN
    UPDATE clausula_in SET NUMERO = vazod__to_number_nls(new.NUMERO) WHERE rowid = new.rowid;
END;
CREATE TEMP TRIGGER IF NOT EXISTS clausula_in_data_insert AFTER INSERT ON clausula_in
WHEN typeof(new.DATA) = 'text'
BEGIN
    UPDATE clausula_in SET DATA = vazod__to_date_nls(new.DATA) WHERE rowid = new.rowid;
END;
CREATE TEMP TRIGGER IF NOT EXISTS clausula_in_data_update AFTER UPDATE OF DATA ON clausula_in
WHEN typeof(new.DATA) = 'text'
BEGIN
    UPDATE clausula_in SET DATA = vazod__to_date_nls(new.DATA) WHERE rowid = new.rowid;
END;

CREATE TEMP TABLE IF NOT EXISTS vazod_session (
    name    TEXT,
    c_value TEXT,
    n_value NUMERIC,
    d_value DATE
);
CREATE TEMP TRIGGER IF NOT EXISTS vazod_session_n_value AFTER INSERT ON vazod_session
WHEN typeof(new.n_value) = 'text'
BEGIN
    UPDATE vazod_session SET n_value = vazod__to_number_nls(new.n_value) WHERE rowid = new.rowid;
END;
)sql";

} // namespace

void RegisterRoutines(sqlite3 *db) {
    RoutineRegistrar registrar(db, std::make_shared<ConnectionState>());
    RegisterTextRoutines(registrar);
    RegisterCompanyRoutines(registrar);
    RegisterSessionRoutines(registrar);
    RegisterErrorRoutines(registrar);
    RegisterInconsistencyRoutines(registrar);
}

void CreatePrivateTables(sqlite3 *db) {
    char *error = nullptr;
    int rc = sqlite3_exec(db, kPrivateTables, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw core::EDatabaseError("cannot create the connection's private tables: " + message, rc);
    }
}

} // namespace vazod::hostdb
