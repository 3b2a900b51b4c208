#pragma once
// One rule per Oracle construct. Each rewrites a parsed statement in place; the
// Dialect runs them in the order its target lists them.

#include "dbe/dialect/Dialect.h"

namespace vazod::dbe::dialect::rules {

void Binds(Nodes &s, RuleContext &ctx);           // :name, :1 -> placeholders; one value per name
void QuotedNames(Nodes &s, RuleContext &ctx);     // records "Quoted" identifiers
void EmptyString(Nodes &s, RuleContext &ctx);     // '' -> NULL
void NumericLiterals(Nodes &s, RuleContext &ctx); // x = '12' compares as numbers
void DeleteFrom(Nodes &s, RuleContext &ctx);      // DELETE t WHERE -> DELETE FROM t WHERE
void Dual(Nodes &s, RuleContext &ctx);            // FROM DUAL -> (no FROM)
void SchemaObjects(Nodes &s, RuleContext &ctx);   // private tables, schema.[pkg.]routine
void Sysdate(Nodes &s, RuleContext &ctx);         // SYSDATE
void FunctionNames(Nodes &s, RuleContext &ctx);   // NVL, TRUNC, TO_CHAR, ... renamed
void Decode(Nodes &s, RuleContext &ctx);          // DECODE -> CASE with NULL matching NULL
void Concat(Nodes &s, RuleContext &ctx);          // a || b -> target concat
void SubqueryAlias(Nodes &s, RuleContext &ctx);   // FROM (SELECT ...) gets an alias
void UnionNulls(Nodes &s, RuleContext &ctx);      // NULL items of UNION branches typed
void UnionNulls(Nodes &s, RuleContext &ctx);      // NULL items of UNION branches typed

} // namespace vazod::dbe::dialect::rules
