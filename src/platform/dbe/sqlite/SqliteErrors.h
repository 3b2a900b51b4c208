#pragma once
// SQLite's failures as the engine's errors: the message, the extended result code and
// the SQLSTATE class PostgreSQL would give the same failure, so that callers tell a
// missing table from a refused write, or a lock held elsewhere, on either engine.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "dbe/Error.h"

namespace vazod::dbe::sqlite {

// The SQLSTATE of a failure with `extendedCode` and SQLite's `message`; "" when none fits.
std::string SqlStateOf(int extendedCode, std::string_view message);

// The error to raise for a failure with `message` and `extendedCode`.
Error SqliteError(const std::string &message, int extendedCode);
// The last failure of `db`.
Error LastError(sqlite3 *db);

} // namespace vazod::dbe::sqlite
