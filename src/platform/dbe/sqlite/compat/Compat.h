#pragma once
// Oracle compat functions registered on every SQLite connection of the engine (the
// SQLite target of the translator calls them; see README.md for the list).

struct sqlite3;

namespace vazod::dbe::sqlite {

// Raises dbe::Error when SQLite refuses a registration.
void RegisterCompatFunctions(sqlite3 *db);

} // namespace vazod::dbe::sqlite
