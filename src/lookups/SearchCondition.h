#pragma once
// The statement text of the column-search lookups, a list of lines:
//
//   SELECT * FROM (
//   <the caller's statement>
//   )
//   /* Clausula WHERE */
//   WHERE <column> <condition>            (after a search)
//   /* Clausula ORDER BY */
//   ORDER BY "<column>"                   (after a title click, or given to Open)
//
// The caller's statement acts as an inline view: the condition and the order apply
// to its output columns by name. Search text reaches the text only as a character
// literal with its quotes doubled; column names only as quoted identifiers.

#include <string>

#include "db/TStrings.h"

namespace vazod::saidas {

inline constexpr const char *kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char *kOrderByMarker = "/* Clausula ORDER BY */";

// `name` between double quotes, double quotes inside it doubled.
std::string QuotedName(const std::string &name);
// `text` between single quotes, single quotes inside it doubled.
std::string SqlLiteral(const std::string &text);
// The condition of operator `operador` on `valor` (trimmed of blanks and control
// characters), ending with one blank:
//   "Contendo"   LIKE '%v%'
//   "Iniciado"   LIKE 'v%'
//   "Finalizado" LIKE '%v'
//   other        <operador> 'v'          ("=", "<", "<=", ">", ">=", "<>")
// Operator names compare exactly. A % or _ the user types is a LIKE wildcard (that is
// how users search here); the doubled quotes keep the text a literal all the same.
std::string Predicado(const std::string &operador, const std::string &valor);

// Index of the last line containing `marker`, -1 when none.
int LastLineWith(const db::TStrings &sql, const char *marker);

// Puts the WHERE marker and `conditionLine` right before the ORDER BY marker,
// dropping the earlier WHERE marker and condition line: there is never more than
// one condition line.
void ReplaceConditionLine(db::TStrings &sql, const std::string &conditionLine);

// Replaces everything from the ORDER BY marker on by the marker and
// "ORDER BY <quoted field name>" (appended when the text has no marker).
void ReplaceOrderLine(db::TStrings &sql, const std::string &fieldName);

} // namespace vazod::saidas
