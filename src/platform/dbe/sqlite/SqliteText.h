#pragma once
// Small text helpers of the SQLite driver's own statements: a name written into SQL as
// a quoted identifier, and the texts of one column of a statement's rows.

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace vazod::dbe::sqlite {

// "name" with every double quote doubled: a schema or table name as SQL reads it.
std::string QuotedIdentifier(std::string_view name);

// The texts of column `column` of every row of `sql` (NULL as ""). Raises dbe::Error
// with SQLite's message when the statement fails.
std::vector<std::string> ColumnTexts(sqlite3 *db, const std::string &sql, int column);

} // namespace vazod::dbe::sqlite
