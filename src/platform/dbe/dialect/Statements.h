#pragma once
// Statement-level forms that are not expressions: PL/SQL blocks of calls and DML,
// procedure calls, and SET ROLE. They are reduced to plain statements before the
// expression rules run.

#include <optional>

#include "dbe/dialect/Dialect.h"

namespace vazod::dbe::dialect {

// BEGIN s1; s2; ... END; -> the inner statements (empty ones and NULL; dropped),
// each procedure call turned into a select of the routine. nullopt when the text
// is not a block. DECLARE blocks and anything after END raise dbe::Error.
std::optional<std::vector<Nodes>> SplitBlock(const Nodes &statement, const Options &options);

// A bare call "schema.pkg.proc(args)" -> "SELECT schema__pkg__proc(args)";
// nullopt when the statement is something else.
std::optional<Nodes> CallAsSelect(const Nodes &statement, const Options &options);

// SET ROLE r [IDENTIFIED BY p] -> SELECT <vazod.set_role>('r', 'p'): the stand-in
// checks the password. nullopt when the statement is something else.
std::optional<Nodes> SetRoleAsSelect(const Nodes &statement, const Options &options);

// Drops a trailing ';' (and blanks) at the top level.
Nodes WithoutTerminator(Nodes statement);

} // namespace vazod::dbe::dialect
