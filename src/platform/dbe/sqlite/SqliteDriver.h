#pragma once
// The SQLite driver. URLs:
//   sqlite:DIR        a stand-in directory: vazod.db, zovir_ari.db, zarav_oza.db,
//                     rivav_udo.db and ruzuz_aze.db attached under their schema names
//   sqlite::memory:   the same schemas as empty in-memory databases (tests)
// Every connection, opened or adopted, gets the compat functions, the stand-in's
// routines and its connection-private tables.

#include "dbe/Driver.h"

struct sqlite3;

namespace vazod::dbe::sqlite {

class SqliteDriver final : public Driver {
  public:
    std::string Name() const override { return "sqlite"; }
    bool Accepts(std::string_view url) const override;
    std::shared_ptr<Connection> Open(std::string_view url, const std::string &session) override;
    std::shared_ptr<Connection> Adopt(void *native, const std::string &session) override;
};

// The schema names, in attach order.
const char *const *StandInSchemas();

// What every SQLite connection of the engine gets; raises dbe::Error.
void PrepareConnection(sqlite3 *db);

} // namespace vazod::dbe::sqlite
