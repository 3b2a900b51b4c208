#pragma once
// The stand-in on disk: a directory with one SQLite file per schema, attached under
// the schema's name to a connection whose main database is in memory.

#include <filesystem>
#include <memory>
#include <string_view>

#include <sqlite3.h>

namespace vazod::hostdb {

struct SqliteClose {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteClose>;

// dir/<schema><extension>
std::filesystem::path SchemaFilePath(const std::filesystem::path &dir, std::string_view schema,
                                     std::string_view extension = ".db");

// Runs SQL (one or more statements); raises core::EDatabaseError with SQLite's message.
void Execute(sqlite3 *db, std::string_view sql);

// Opens a file alone (creating it when missing), runs SQL on it and closes it.
void ExecuteOnFile(const std::filesystem::path &file, std::string_view sql);

// One file alone, read-only; raises core::EDatabaseError when it cannot be opened.
SqliteConnection OpenReadOnly(const std::filesystem::path &file);

// An in-memory connection with nothing attached; raises core::EDatabaseError.
SqliteConnection OpenMemory();

// A connection to the stand-in in dir as any client of it gets one: an in-memory
// main database, the five files attached, the routines registered and the private
// tables created. The engine's compat functions (ora_*) are not part of it.
SqliteConnection OpenStandIn(const std::filesystem::path &dir);

} // namespace vazod::hostdb
