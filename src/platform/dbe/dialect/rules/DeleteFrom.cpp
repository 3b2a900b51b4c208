// Oracle lets DELETE omit FROM: "DELETE t WHERE ..." is "DELETE FROM t WHERE ...".

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void DeleteFrom(Nodes &s, RuleContext &) {
    ForEachList(s, [](Nodes &list) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].IsWord("DELETE")) continue;
            const size_t next = NextSignificant(list, i + 1);
            if (next == kNone || list[next].IsWord("FROM") ||
                !(list[next].Is(TokenKind::Identifier) || list[next].Is(TokenKind::QuotedIdent)))
                continue;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(next), {Word("FROM"), Space()});
        }
    });
}

} // namespace vazod::dbe::dialect::rules
