#pragma once
// Amounts a legal book can print. A value that cannot be an amount (an infinity, a
// number beyond any real document such as 1e300, a text where a number belongs)
// would print blank or 0,00 while the totals carry it: the run stops instead, naming
// the document and the column.

#include <optional>
#include <string>
#include <vector>

namespace vazod::db {
class FieldLookup;
class TDataSet;
} // namespace vazod::db

namespace vazod::saidas {

// A column of the current record that holds no amount: its name and its value as
// shown.
struct InvalidAmount {
    std::string column, shown;
};

// The first column of `columns` in the current record of `record` that is neither
// NULL nor a finite number below 1e15 in magnitude; none when every one is an amount
// (or there is no current record).
std::optional<InvalidAmount> FindInvalidAmount(const db::TDataSet &record,
                                               db::FieldLookup &columns);

// Raises core::Exception for the first such column, naming the current document of
// `registerRecord`.
void CheckAmounts(const db::TDataSet &record, db::FieldLookup &columns,
                  const db::TDataSet &registerRecord);

// "documento 1001, série 1, de 01/11/2011": the current record of the register's
// main query, as a message names it.
std::string DocumentName(const db::TDataSet &registerRecord);

// The message of a column of a document's that holds no amount.
std::string InvalidAmountMessage(const InvalidAmount &invalid, const std::string &where);

} // namespace vazod::saidas
