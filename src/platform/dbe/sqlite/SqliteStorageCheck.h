#pragma once
// The storage check of a SQLite connection in parts that run beside it: one for each
// table of each file the connection has attached (SQLite's quick_check of the table and
// its indexes), each on a connection of its own that opens the file read-only. What a
// partial check cannot see, pages no table uses or a page two tables share, changes no
// row a query reads.

#include <sqlite3.h>

#include <vector>

#include "dbe/Connection.h"

namespace vazod::dbe::sqlite {

// Lists the tables now (on this thread); the parts run later, anywhere.
std::vector<Connection::StoragePart> StorageCheckParts(sqlite3 *db);

} // namespace vazod::dbe::sqlite
