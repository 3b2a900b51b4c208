// DUAL is Oracle's one-row table for selects of expressions. The target selects
// without a FROM clause, so "FROM DUAL" (or "FROM SYS.DUAL") goes, with the blanks
// before it.

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void Dual(Nodes &s, RuleContext &) {
    ForEachList(s, [](Nodes &list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].IsWord("FROM")) continue;
            size_t table = NextSignificant(list, i + 1);
            if (table == kNone) continue;
            if (list[table].IsWord("SYS") && table + 2 < list.size() &&
                list[table + 1].IsPunct('.'))
                table += 2;
            if (!list[table].IsWord("DUAL")) continue;
            // An alias after DUAL ("from dual d") goes with it; anything else stays.
            size_t end = table + 1;
            const size_t after = NextSignificant(list, end);
            if (after != kNone && list[after].Is(TokenKind::Identifier) &&
                !list[after].IsWord("WHERE") && !list[after].IsWord("UNION") &&
                !list[after].IsWord("ORDER") && !list[after].IsWord("GROUP") &&
                !list[after].IsWord("CONNECT") && !list[after].IsWord("MINUS") &&
                !list[after].IsWord("INTERSECT") && !list[after].IsWord("FOR"))
                end = after + 1;
            size_t begin = i;
            while (begin > 0 && list[begin - 1].Is(TokenKind::Space))
                --begin;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(begin),
                       list.begin() + static_cast<std::ptrdiff_t>(end));
            i = begin;
        }
    });
}

} // namespace vazod::dbe::dialect::rules
