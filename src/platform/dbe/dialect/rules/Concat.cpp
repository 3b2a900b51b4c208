// a || b: Oracle skips NULL parts (NULL || 'x' is 'x') and an empty result is NULL.
// A chain a || b || c becomes one call of the target's concat over its operands.
// Operands are arithmetic terms (see Operand.h); || binds looser than + - * /.

#include "dbe/dialect/Operand.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

bool IsConcat(const Nodes &list, size_t i) {
    return i != kNone && list[i].IsOperator("||");
}

Nodes Slice(const Nodes &list, size_t b, size_t e) {
    return Nodes(list.begin() + static_cast<std::ptrdiff_t>(b),
                 list.begin() + static_cast<std::ptrdiff_t>(e));
}

void RewriteList(Nodes &list, RuleContext &ctx) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].IsSpace()) continue;
        const size_t firstEnd = TermEnd(list, i);
        if (firstEnd == kNone || !IsConcat(list, NextSignificant(list, firstEnd))) continue;
        std::vector<Nodes> operands{Slice(list, i, firstEnd)};
        size_t end = firstEnd;
        for (size_t op = NextSignificant(list, end); IsConcat(list, op);
             op = NextSignificant(list, end)) {
            const size_t start = NextSignificant(list, op + 1);
            const size_t termEnd = start == kNone ? kNone : TermEnd(list, start);
            if (termEnd == kNone) break; // a dangling || is left for the database to refuse
            operands.push_back(Slice(list, start, termEnd));
            end = termEnd;
        }
        if (operands.size() < 2) continue;
        Nodes replacement = ctx.options.concat(std::move(operands));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i),
                   list.begin() + static_cast<std::ptrdiff_t>(end));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), replacement.begin(),
                    replacement.end());
        i += replacement.size() - 1;
    }
}

} // namespace

void Concat(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) { RewriteList(list, ctx); });
}

} // namespace vazod::dbe::dialect::rules
