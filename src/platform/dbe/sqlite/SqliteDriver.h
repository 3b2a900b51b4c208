#pragma once
// The SQLite driver. URLs:
//   sqlite:DIR        a directory with one file per schema of the connection profile
//                     (DIR/<schema>.db), attached under the schema's name
//   sqlite::memory:   the same schemas as empty in-memory databases (tests)
// Every connection, opened or adopted, gets the compat functions and then the
// profile's set-up (for the stand-in: its routines and private tables).

#include <filesystem>
#include <string_view>

#include "dbe/Api.h"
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

// Attaches dir/<schema><extension> as <schema> for each schema of the connection
// profile ("" for dir: in-memory databases). Raises dbe::Error.
VAZOD_DBE_API void AttachSchemas(sqlite3 *db, const std::filesystem::path &dir,
                                 std::string_view extension = ".db");

// For a program that owns its process (the batch command, the stand-in host, the
// benchmarks), called before anything opens SQLite: turns off SQLite's memory
// statistics, which take a process-wide lock on every allocation (a tenth of a
// book's run). Nothing here reads them. Without effect, and false, once SQLite is in
// use. A plug-in never calls it: its host's SQLite settings are the host's.
VAZOD_DBE_API bool SkipMemoryStatistics();

} // namespace vazod::dbe::sqlite
