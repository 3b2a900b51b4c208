// In Oracle the empty text literal '' is NULL.

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void EmptyString(Nodes &s, RuleContext &) {
    ForEachList(s, [](Nodes &list) {
        for (Node &n : list)
            if (n.Is(TokenKind::String) && n.token.text == "''") n = Word("NULL");
    });
}

} // namespace vazod::dbe::dialect::rules
