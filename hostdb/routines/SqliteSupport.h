#pragma once
// Small helpers the routines share: reading arguments, returning Oracle-like
// results, and running a statement on the connection a function was called on.

#include <optional>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "dbe/sqlite/SqliteStatement.h"

namespace vazod::hostdb {

// The argument as text; none for NULL.
std::optional<std::string> TextArg(sqlite3_value *value);

// Returns the text; empty text is NULL, as in Oracle.
void ResultText(sqlite3_context *context, std::string_view text);
void ResultError(sqlite3_context *context, const std::string &message);

// A prepared statement, finalized on every path: the engine's own.
using Statement = dbe::sqlite::Statement;

} // namespace vazod::hostdb
