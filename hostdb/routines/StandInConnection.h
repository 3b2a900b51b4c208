#pragma once
// What every SQLite connection to a stand-in host database gets, whoever opens it:
// the server-side routines of the host system as SQL functions, and the tables that
// are private to one connection. The engine's SQLite driver calls both right after
// it opens (or adopts) a connection and attaches the schema files.

struct sqlite3;

namespace vazod::hostdb {

// Routines are registered under their translated names: `schema.routine(...)`
// becomes `schema__routine(...)`, `schema.pkg.routine` becomes
// `schema__pkg__routine` (lower case), e.g. vazod__permissao_empresa,
// vazod__riv_avoze__get_empresa. Each connection gets its own session state
// (company, user, NLS parameters, roles, pending inconsistencies), freed when the
// connection closes; registering again starts a fresh state.
// Raises core::EDatabaseError when SQLite refuses a registration.
void RegisterRoutines(sqlite3 *db);

// Gives `to` (a connection opened beside `from` to read what it reads) the session
// state of `from`: company, user, NLS parameters and enabled roles; the pending
// inconsistencies stay with `from`. Both have the routines registered.
void ShareSessionState(sqlite3 *from, sqlite3 *to);

// Creates temp.clausula_in and temp.vazod_session (the translator maps
// VAZOD.CLAUSULA_IN and VAZOD.VAZOD_SESSION to them), if missing, with the triggers
// that convert text written into their DATE and number columns (vazod__to_date_nls,
// vazod__to_number_nls: call RegisterRoutines first).
// Raises core::EDatabaseError on failure.
void CreatePrivateTables(sqlite3 *db);

} // namespace vazod::hostdb
