#pragma once
// The importer's statements through the engine (Oracle dialect, named binds), so
// that one text serves SQLite and PostgreSQL.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "dbe/Value.h"

namespace vazod::dbe {
class Connection;
class Cursor;
} // namespace vazod::dbe

namespace vazod::hostdb::importsql {

using Binds = std::initializer_list<std::pair<std::string_view, dbe::Value>>;

// Runs a statement whose rows nobody reads.
void Run(dbe::Connection &c, std::string_view sql, Binds binds = {});
// The first column of the first row as a whole number; 0 for NULL or no row.
std::int64_t Number(dbe::Connection &c, std::string_view sql, Binds binds = {});

} // namespace vazod::hostdb::importsql
