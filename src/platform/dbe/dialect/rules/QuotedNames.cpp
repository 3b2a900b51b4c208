// "Quoted" identifiers pass through unchanged; the names are recorded so that a
// result column named by one keeps its case (Oracle upper-cases the others).

#include <algorithm>

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void QuotedNames(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) {
        for (const Node &n : list) {
            if (!n.Is(TokenKind::QuotedIdent)) continue;
            std::string name;
            const std::string &t = n.token.text;
            for (size_t i = 1; i + 1 < t.size(); ++i) {
                name += t[i];
                if (t[i] == '"') ++i; // "" stands for one quote
            }
            auto &names = ctx.out.quotedNames;
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    });
}

} // namespace vazod::dbe::dialect::rules
