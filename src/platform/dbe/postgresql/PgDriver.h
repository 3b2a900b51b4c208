#pragma once
// The PostgreSQL driver (libpq). URLs are libpq's URIs:
//   postgresql://USER@HOST:PORT/DBNAME
//   postgresql:///DBNAME?host=/socket/dir&port=5432
// The host's schemas are schemas of the database; the compat functions (ora_*) are
// created on the server from the engine's CompatScript() and the routines from the
// stand-in's scripts, when the database is made; every connection,
// opened or adopted, gets the Brazilian session settings and the profile's set-up
// (the private tables, in pg_temp).

#include "dbe/Driver.h"

namespace vazod::dbe::postgresql {

class PgDriver final : public Driver {
  public:
    std::string Name() const override { return "postgresql"; }
    bool Accepts(std::string_view url) const override;
    std::shared_ptr<Connection> Open(std::string_view url, const std::string &session) override;
    std::shared_ptr<Connection> Adopt(void *native, const std::string &session) override;
};

} // namespace vazod::dbe::postgresql
