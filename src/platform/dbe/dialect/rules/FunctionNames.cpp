// Oracle functions the target spells differently or implements with Oracle's
// semantics in a compat function: NVL -> coalesce, TRUNC -> ora_trunc, TO_CHAR,
// TO_NUMBER, TO_DATE, wm_concat, UPPER/LOWER (accented letters), SUBSTR, TRIM...,
// and dbms_lob.substr. Only calls are renamed (a name followed by its arguments);
// a column that happens to be called "trunc" stays.

#include <vector>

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
        // Written anew as it is read: dropping `.name` of many calls costs one pass.
        Nodes out;
        out.reserve(list.size());
        std::vector<bool> dot(list.size()); // read before the nodes are moved out
        for (size_t i = 0; i < list.size(); ++i)
            dot[i] = list[i].IsPunct('.');
        for (size_t i = 0; i < list.size(); ++i) {
            const bool afterDot = i > 0 && dot[i - 1];
            const bool name = list[i].Is(TokenKind::Identifier) && !afterDot;
            // package.function
            if (name && i + 2 < list.size() && list[i + 1].IsPunct('.') &&
                list[i + 2].Is(TokenKind::Identifier)) {
                auto q = o.qualifiedFunctions.find(core::UpperCase(list[i].token.text) + "." +
                                                   core::UpperCase(list[i + 2].token.text));
                if (q != o.qualifiedFunctions.end() && FollowedByArgs(list, i + 3)) {
                    out.push_back(Word(q->second));
                    i += 2;
                } else {
                    out.push_back(std::move(list[i]));
                }
                continue;
            }
            if (name) {
                auto f = o.functions.find(core::UpperCase(list[i].token.text));
                if (f != o.functions.end() && FollowedByArgs(list, i + 1)) {
                    out.push_back(Word(f->second));
                    continue;
                }
            }
            out.push_back(std::move(list[i]));
        }
        list = std::move(out);
    });
}

} // namespace vazod::dbe::dialect::rules
