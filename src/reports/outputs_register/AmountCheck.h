#pragma once
// Amounts a legal book can print. A value that cannot be an amount (an infinity, a
// number beyond any real document such as 1e300, a text where a number belongs)
// would print blank or 0,00 while the totals carry it: the run stops instead, naming
// the document and the column.

#include <string>
#include <vector>

namespace vazod::db {
class FieldLookup;
class TDataSet;
} // namespace vazod::db

namespace vazod::saidas {

// Raises core::Exception when a column of `columns` in the current record of
// `record` is neither NULL nor a finite number below 1e15 in magnitude, naming the
// current document of `registerRecord` (only then: every record is checked).
void CheckAmounts(const db::TDataSet &record, db::FieldLookup &columns,
                  const db::TDataSet &registerRecord);

// "documento 1001, série 1, de 01/11/2011": the current record of the register's
// main query, as a message names it.
std::string DocumentName(const db::TDataSet &registerRecord);

} // namespace vazod::saidas
