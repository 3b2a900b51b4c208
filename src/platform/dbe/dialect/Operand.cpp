#include "dbe/dialect/Operand.h"

#include <array>

namespace vazod::dbe::dialect {

namespace {

constexpr std::array kReserved = {
    "SELECT",   "FROM",    "WHERE",  "AND",     "OR",        "NOT",       "IN",     "IS",
    "LIKE",     "BETWEEN", "THEN",   "ELSE",    "WHEN",      "END",       "AS",     "BY",
    "ORDER",    "GROUP",   "HAVING", "UNION",   "ALL",       "INTERSECT", "MINUS",  "EXCEPT",
    "DISTINCT", "ON",      "JOIN",   "INNER",   "LEFT",      "RIGHT",     "OUTER",  "FULL",
    "CROSS",    "INTO",    "VALUES", "SET",     "UPDATE",    "DELETE",    "INSERT", "ESCAPE",
    "ASC",      "DESC",    "WITH",   "CONNECT", "START",     "PRIOR",     "FOR",    "RETURNING",
    "USING",    "EXISTS",  "ANY",    "SOME",    "PARTITION", "ROWS",      "RANGE",  "OVER",
    "BEGIN",    "DECLARE"};

bool IsArithmetic(const Node &o) {
    return o.IsOperator("+") || o.IsOperator("-") || o.IsOperator("*") || o.IsOperator("/");
}

} // namespace

bool IsReservedWord(const Node &n) {
    if (!n.Is(TokenKind::Identifier)) return false;
    for (const char *w : kReserved)
        if (n.token.IsWord(w)) return true;
    return false;
}

OperandScanner::OperandScanner(const Nodes &nodes)
    : nodes_(nodes), next_(nodes.size() + 1, kNone), signed_(nodes.size(), kNone),
      caseEnd_(nodes.size(), kNone), termEnd_(nodes.size(), 0) {
    for (size_t i = nodes.size(); i-- > 0;)
        next_[i] = nodes[i].IsSpace() ? next_[i + 1] : i;
    // Unary signs: - - x is the primary x with its signs.
    for (size_t i = nodes.size(); i-- > 0;) {
        const bool sign = nodes[i].IsOperator("-") || nodes[i].IsOperator("+");
        const size_t next = next_[i + 1];
        signed_[i] = !sign ? i : next == kNone ? kNone : signed_[next];
    }
    std::vector<size_t> open; // CASEs waiting for their END
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].IsWord("CASE")) {
            open.push_back(i);
        } else if (nodes[i].IsWord("END") && !open.empty()) {
            caseEnd_[open.back()] = i + 1;
            open.pop_back();
        }
    }
}

size_t OperandScanner::NextSignificant(size_t i) const {
    return i < next_.size() ? next_[i] : kNone;
}

size_t OperandScanner::PrimaryEnd(size_t i) const {
    if (i >= nodes_.size()) return kNone;
    i = signed_[i];
    if (i == kNone) return kNone;
    const Node &n = nodes_[i];
    if (n.group) return i + 1;
    if (n.IsWord("CASE")) return caseEnd_[i];
    if (n.Is(TokenKind::String) || n.Is(TokenKind::Number) || n.Is(TokenKind::Bind)) return i + 1;
    if (!(n.Is(TokenKind::Identifier) || n.Is(TokenKind::QuotedIdent)) || IsReservedWord(n))
        return kNone;
    // name(.name)*, then an optional argument group and an optional OVER (...)
    size_t end = i + 1;
    while (end + 1 < nodes_.size() && nodes_[end].IsPunct('.') &&
           (nodes_[end + 1].Is(TokenKind::Identifier) ||
            nodes_[end + 1].Is(TokenKind::QuotedIdent) || nodes_[end + 1].IsOperator("*")))
        end += 2;
    size_t next = NextSignificant(end);
    if (next != kNone && nodes_[next].group) {
        end = next + 1;
        next = NextSignificant(end);
        if (next != kNone && nodes_[next].IsWord("OVER")) {
            const size_t window = NextSignificant(next + 1);
            if (window != kNone && nodes_[window].group) end = window + 1;
        }
    }
    return end;
}

// The term from i ends where the term from its second primary ends (when the chain
// goes on), so the primaries of one chain share one walk.
size_t OperandScanner::TermEnd(size_t i) {
    if (i >= nodes_.size()) return kNone;
    std::vector<size_t> chain; // starts whose end is the end of the chain
    size_t end = kNone;
    for (size_t start = i;;) {
        if (termEnd_[start] != 0) {
            end = termEnd_[start];
            break;
        }
        chain.push_back(start);
        const size_t primaryEnd = PrimaryEnd(start);
        if (primaryEnd == kNone) {
            end = kNone;
            break;
        }
        end = primaryEnd;
        const size_t op = NextSignificant(primaryEnd);
        if (op == kNone || !IsArithmetic(nodes_[op])) break;
        const size_t rhs = NextSignificant(op + 1);
        if (rhs == kNone || PrimaryEnd(rhs) == kNone) break;
        start = rhs;
    }
    for (size_t s : chain)
        termEnd_[s] = end;
    return end;
}

} // namespace vazod::dbe::dialect
