#pragma once
// Extent of an operand inside one list of sibling nodes, for rules that must know
// where `a` and `b` of `a || b` begin and end. An operand is an arithmetic term:
// primaries (names, literals, binds, calls with their OVER(...), groups, CASE ... END,
// unary signs) joined by + - * /. Keywords (FROM, AND, THEN, ...) and comparison
// operators end it.

#include <vector>

#include "dbe/dialect/Tree.h"

namespace vazod::dbe::dialect {

// SQL words that can never be (or start) an operand.
bool IsReservedWord(const Node &n);

// Operand extents of one list, each found once: a rule that asks at every node of a
// long sum (a + b + ... ) or of nested CASEs stays linear in the list's length. The
// list must not change while the scanner is in use.
class OperandScanner {
  public:
    explicit OperandScanner(const Nodes &nodes);

    // End (one past the last node) of the primary starting at significant node i,
    // or kNone when no primary starts there.
    size_t PrimaryEnd(size_t i) const;
    // End of the arithmetic term starting at significant node i (kNone when none).
    // Trailing spaces are not included.
    size_t TermEnd(size_t i);

  private:
    size_t NextSignificant(size_t i) const;

    const Nodes &nodes_;
    std::vector<size_t> next_;    // next significant node at or after i
    std::vector<size_t> signed_;  // the node after the unary signs starting at i
    std::vector<size_t> caseEnd_; // one past the END that closes the CASE at i
    std::vector<size_t> termEnd_; // memo of TermEnd (0: not known yet)
};

} // namespace vazod::dbe::dialect
