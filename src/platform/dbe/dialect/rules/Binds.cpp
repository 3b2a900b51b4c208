// :name and :1 binds. Oracle matches bind names without regard to case and gives
// every occurrence of a name the one value set for it, so each distinct name becomes
// one numbered placeholder used wherever the name appears.

#include <algorithm>

#include "core/Text.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void Binds(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) {
        for (Node &n : list) {
            if (!n.Is(TokenKind::Bind)) continue;
            const std::string name = core::LowerCase(n.token.BindName());
            auto &params = ctx.out.params;
            auto it = std::find(params.begin(), params.end(), name);
            if (it == params.end()) it = params.insert(params.end(), name);
            const size_t number = static_cast<size_t>(it - params.begin()) + 1;
            n.token.text = ctx.options.placeholder(number);
        }
    });
}

} // namespace vazod::dbe::dialect::rules
