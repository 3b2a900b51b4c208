// SYSDATE: the server's local date and time.

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void Sysdate(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].IsWord("SYSDATE")) continue;
            const size_t prev = PrevSignificant(list, i);
            if (prev != kNone && list[prev].IsPunct('.')) continue; // t.sysdate is a column
            list[i] = Word(ctx.options.sysdate);
        }
    });
}

} // namespace vazod::dbe::dialect::rules
