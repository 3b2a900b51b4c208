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

} // namespace

bool IsReservedWord(const Node &n) {
    if (!n.Is(TokenKind::Identifier)) return false;
    for (const char *w : kReserved)
        if (n.token.IsWord(w)) return true;
    return false;
}

size_t PrimaryEnd(const Nodes &nodes, size_t i) {
    if (i >= nodes.size()) return kNone;
    const Node &n = nodes[i];
    if (n.IsOperator("-") || n.IsOperator("+")) { // unary sign
        const size_t next = NextSignificant(nodes, i + 1);
        return next == kNone ? kNone : PrimaryEnd(nodes, next);
    }
    if (n.group) return i + 1;
    if (n.IsWord("CASE")) {
        int depth = 0;
        for (size_t j = i; j < nodes.size(); ++j) {
            if (nodes[j].IsWord("CASE"))
                ++depth;
            else if (nodes[j].IsWord("END") && --depth == 0)
                return j + 1;
        }
        return kNone;
    }
    if (n.Is(TokenKind::String) || n.Is(TokenKind::Number) || n.Is(TokenKind::Bind)) return i + 1;
    if (!(n.Is(TokenKind::Identifier) || n.Is(TokenKind::QuotedIdent)) || IsReservedWord(n))
        return kNone;
    // name(.name)*, then an optional argument group and an optional OVER (...)
    size_t end = i + 1;
    while (end + 1 < nodes.size() && nodes[end].IsPunct('.') &&
           (nodes[end + 1].Is(TokenKind::Identifier) || nodes[end + 1].Is(TokenKind::QuotedIdent) ||
            nodes[end + 1].IsOperator("*")))
        end += 2;
    size_t next = NextSignificant(nodes, end);
    if (next != kNone && nodes[next].group) {
        end = next + 1;
        next = NextSignificant(nodes, end);
        if (next != kNone && nodes[next].IsWord("OVER")) {
            const size_t window = NextSignificant(nodes, next + 1);
            if (window != kNone && nodes[window].group) end = window + 1;
        }
    }
    return end;
}

size_t TermEnd(const Nodes &nodes, size_t i) {
    size_t end = PrimaryEnd(nodes, i);
    if (end == kNone) return kNone;
    for (;;) {
        const size_t op = NextSignificant(nodes, end);
        if (op == kNone) return end;
        const Node &o = nodes[op];
        if (!(o.IsOperator("+") || o.IsOperator("-") || o.IsOperator("*") || o.IsOperator("/")))
            return end;
        const size_t rhs = NextSignificant(nodes, op + 1);
        const size_t rhsEnd = rhs == kNone ? kNone : PrimaryEnd(nodes, rhs);
        if (rhsEnd == kNone) return end;
        end = rhsEnd;
    }
}

} // namespace vazod::dbe::dialect
