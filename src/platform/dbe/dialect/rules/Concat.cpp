// a || b: Oracle skips NULL parts (NULL || 'x' is 'x') and an empty result is NULL.
// A chain a || b || c becomes one call of the target's concat over its operands.
// Operands are arithmetic terms (see Operand.h); || binds looser than + - * /.

#include <iterator>
#include <utility>

#include "dbe/dialect/Operand.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

bool IsConcat(const Nodes &list, size_t i) {
    return i != kNone && list[i].IsOperator("||");
}

Nodes Take(Nodes &list, size_t b, size_t e) {
    return Nodes(std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(b)),
                 std::make_move_iterator(list.begin() + static_cast<std::ptrdiff_t>(e)));
}

// The list is read left to right and written anew, so a statement with many chains
// (or one long sum that is no chain) is rewritten in one pass. Nodes behind the
// reading position are moved out; the scanner only looks ahead.
void RewriteList(Nodes &list, RuleContext &ctx) {
    OperandScanner scan(list);
    Nodes out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size();) {
        const size_t firstEnd = list[i].IsSpace() ? kNone : scan.TermEnd(i);
        if (firstEnd == kNone || !IsConcat(list, NextSignificant(list, firstEnd))) {
            out.push_back(std::move(list[i++]));
            continue;
        }
        std::vector<std::pair<size_t, size_t>> ranges{{i, firstEnd}};
        size_t end = firstEnd;
        for (size_t op = NextSignificant(list, end); IsConcat(list, op);
             op = NextSignificant(list, end)) {
            const size_t start = NextSignificant(list, op + 1);
            const size_t termEnd = start == kNone ? kNone : scan.TermEnd(start);
            if (termEnd == kNone) break; // a dangling || is left for the database to refuse
            ranges.emplace_back(start, termEnd);
            end = termEnd;
        }
        if (ranges.size() < 2) {
            out.push_back(std::move(list[i++]));
            continue;
        }
        std::vector<Nodes> operands;
        for (auto [b, e] : ranges)
            operands.push_back(Take(list, b, e));
        Nodes replacement = ctx.options.concat(std::move(operands));
        std::move(replacement.begin(), replacement.end(), std::back_inserter(out));
        i = end;
    }
    list = std::move(out);
}

} // namespace

void Concat(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) { RewriteList(list, ctx); });
}

} // namespace vazod::dbe::dialect::rules
