#pragma once
// Shared by the stand-in's tests: temporary directories, the fixture stand-in built
// once per test program, and one-value queries.

#include <filesystem>
#include <optional>
#include <string>

#include <sqlite3.h>

#include "TempDir.h"
#include "generator/StandInFiles.h"

namespace vazod::hostdb::test {

using vazod::test::TempDir;

// The fixture stand-in (generator/Fixture.h), created on first use. Tests that write
// to it must undo what they write.
const std::filesystem::path &FixtureDir();

// A connection to a stand-in, as OpenStandIn makes it.
inline SqliteConnection Connect(const std::filesystem::path &dir) {
    return OpenStandIn(dir);
}

// First column of the first row as text; none for NULL or no row. Fails the test
// (and returns none) when the statement fails.
std::optional<std::string> Text(sqlite3 *db, const std::string &sql);
// The same as a number (0 for NULL or no row).
double Number(sqlite3 *db, const std::string &sql);
// The error message of a statement that must fail; empty when it succeeded.
std::string ErrorOf(sqlite3 *db, const std::string &sql);
// Runs statements that must succeed.
void Exec(sqlite3 *db, const std::string &sql);

} // namespace vazod::hostdb::test
