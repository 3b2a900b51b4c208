#pragma once
// Values between the engine and PostgreSQL's text format: parameters out (with the
// type the server should give them), columns in (kind and text as the SQLite driver
// reports them, so both engines read the same).

#include <string>
#include <string_view>

#include "dbe/Cursor.h"
#include "dbe/Value.h"

namespace vazod::dbe::postgresql {

// The parameter's text and type oid (0: let the server infer it, as Oracle converts
// text implicitly). NULL has no text.
struct ParamText {
    std::string text;
    unsigned type = 0;
    bool null = true;
};
ParamText ToParam(const Value &value);

// What the engine reports for a column of this type oid; `fromTable` when the
// column is a table's (PQftable), since only those have a declared type in SQLite.
ColumnType ColumnTypeOf(unsigned oid, bool fromTable);

// The value of a field given as text by the server.
Value::Kind KindOf(unsigned oid, std::string_view text);
double DateDays(std::string_view timestamp);                 // "2011-11-01 10:00:00" -> days
std::string NumberText(unsigned oid, std::string_view text); // as SQLite writes it
Value ValueOf(unsigned oid, std::string_view text);

} // namespace vazod::dbe::postgresql
