// DUAL is Oracle's one-row table for selects of expressions. The target selects
// without a FROM clause, so "FROM DUAL" (or "FROM SYS.DUAL") goes, with the blanks
// before it.

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

// End of "FROM [SYS.]DUAL [alias]" starting at `from`, or kNone when the table is
// another one.
size_t DualEnd(const Nodes &list, size_t from) {
    size_t table = NextSignificant(list, from + 1);
    if (table == kNone) return kNone;
    if (list[table].IsWord("SYS") && table + 2 < list.size() && list[table + 1].IsPunct('.'))
        table += 2;
    if (!list[table].IsWord("DUAL")) return kNone;
    // An alias after DUAL ("from dual d") goes with it; anything else stays.
    size_t end = table + 1;
    const size_t after = NextSignificant(list, end);
    if (after != kNone && list[after].Is(TokenKind::Identifier) && !list[after].IsWord("WHERE") &&
        !list[after].IsWord("UNION") && !list[after].IsWord("ORDER") &&
        !list[after].IsWord("GROUP") && !list[after].IsWord("CONNECT") &&
        !list[after].IsWord("MINUS") && !list[after].IsWord("INTERSECT") &&
        !list[after].IsWord("FOR"))
        end = after + 1;
    return end;
}

} // namespace

void Dual(Nodes &s, RuleContext &) {
    ForEachList(s, [](Nodes &list) {
        // Written anew as it is read: a union of many selects from DUAL is one pass.
        Nodes out;
        out.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            const size_t end = list[i].IsWord("FROM") ? DualEnd(list, i) : kNone;
            if (end == kNone) {
                out.push_back(std::move(list[i]));
                continue;
            }
            while (!out.empty() && out.back().Is(TokenKind::Space))
                out.pop_back();
            i = end - 1;
        }
        list = std::move(out);
    });
}

} // namespace vazod::dbe::dialect::rules
