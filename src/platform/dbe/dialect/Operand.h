#pragma once
// Extent of an operand inside one list of sibling nodes, for rules that must know
// where `a` and `b` of `a || b` begin and end. An operand is an arithmetic term:
// primaries (names, literals, binds, calls with their OVER(...), groups, CASE ... END,
// unary signs) joined by + - * /. Keywords (FROM, AND, THEN, ...) and comparison
// operators end it.

#include "dbe/dialect/Tree.h"

namespace vazod::dbe::dialect {

// SQL words that can never be (or start) an operand.
bool IsReservedWord(const Node &n);

// End (one past the last node) of the primary starting at significant node i, or
// kNone when no primary starts there.
size_t PrimaryEnd(const Nodes &nodes, size_t i);

// End of the arithmetic term starting at significant node i (kNone when none).
// Trailing spaces are not included.
size_t TermEnd(const Nodes &nodes, size_t i);

} // namespace vazod::dbe::dialect
