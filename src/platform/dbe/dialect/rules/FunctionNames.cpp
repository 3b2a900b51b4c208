// Oracle functions the target spells differently or implements with Oracle's
// semantics in a compat function: NVL -> coalesce, TRUNC -> ora_trunc, TO_CHAR,
// TO_NUMBER, TO_DATE, wm_concat, UPPER/LOWER (accented letters), SUBSTR, TRIM...,
// and dbms_lob.substr. Only calls are renamed (a name followed by its arguments);
// a column that happens to be called "trunc" stays.

#include "core/Text.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

bool FollowedByArgs(const Nodes &list, size_t end) {
    const size_t next = NextSignificant(list, end);
    return next != kNone && list[next].group;
}

} // namespace

void FunctionNames(Nodes &s, RuleContext &ctx) {
    const Options &o = ctx.options;
    ForEachList(s, [&](Nodes &list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].Is(TokenKind::Identifier) || (i > 0 && list[i - 1].IsPunct('.'))) continue;
            // package.function
            if (i + 2 < list.size() && list[i + 1].IsPunct('.') &&
                list[i + 2].Is(TokenKind::Identifier)) {
                auto q = o.qualifiedFunctions.find(core::UpperCase(list[i].token.text) + "." +
                                                   core::UpperCase(list[i + 2].token.text));
                if (q != o.qualifiedFunctions.end() && FollowedByArgs(list, i + 3)) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1),
                               list.begin() + static_cast<std::ptrdiff_t>(i + 3));
                    list[i] = Word(q->second);
                }
                continue;
            }
            auto f = o.functions.find(core::UpperCase(list[i].token.text));
            if (f != o.functions.end() && FollowedByArgs(list, i + 1)) list[i] = Word(f->second);
        }
    });
}

} // namespace vazod::dbe::dialect::rules
