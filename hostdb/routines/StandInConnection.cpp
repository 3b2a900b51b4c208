#include "routines/StandInConnection.h"

#include <map>
#include <memory>
#include <mutex>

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

// The session state of each connection with the routines, found by its handle when a
// connection opened beside it takes it over.
std::mutex statesMutex;
std::map<sqlite3 *, std::weak_ptr<ConnectionState>> &States() {
    static auto *states = new std::map<sqlite3 *, std::weak_ptr<ConnectionState>>;
    return *states;
}

std::shared_ptr<ConnectionState> StateOfConnection(sqlite3 *db) {
    std::lock_guard lock(statesMutex);
    const auto found = States().find(db);
    return found == States().end() ? nullptr : found->second.lock();
}

} // namespace

void RegisterRoutines(sqlite3 *db) {
    auto state = std::make_shared<ConnectionState>();
    {
        std::lock_guard lock(statesMutex);
        for (auto it = States().begin(); it != States().end();)
            it = it->second.expired() ? States().erase(it) : std::next(it);
        States()[db] = state;
    }
    RoutineRegistrar registrar(db, state);
    RegisterTextRoutines(registrar);
    RegisterCompanyRoutines(registrar);
    RegisterSessionRoutines(registrar);
    RegisterErrorRoutines(registrar);
    RegisterInconsistencyRoutines(registrar);
}

void ShareSessionState(sqlite3 *from, sqlite3 *to) {
    const std::shared_ptr<ConnectionState> source = StateOfConnection(from);
    const std::shared_ptr<ConnectionState> target = StateOfConnection(to);
    if (!source || !target || source == target) return;
    target->empresa = source->empresa;
    target->usuario = source->usuario;
    target->nls = source->nls;
    target->papeis = source->papeis;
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
