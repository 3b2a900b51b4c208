// :name and :1 binds. Oracle matches bind names without regard to case and gives
// every occurrence of a name the one value set for it, so each distinct name becomes
// one numbered placeholder used wherever the name appears.

#include <algorithm>
#include <unordered_map>

#include "core/Text.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

void Binds(Nodes &s, RuleContext &ctx) {
    auto &params = ctx.out.params;
    // Numbers of the names seen so far (a block's statements share the numbering).
    std::unordered_map<std::string, size_t> numbers;
    for (size_t i = 0; i < params.size(); ++i)
        numbers.emplace(params[i], i + 1);
    ForEachList(s, [&](Nodes &list) {
        for (Node &n : list) {
            if (!n.Is(TokenKind::Bind)) continue;
            std::string name = core::LowerCase(n.token.BindName());
            auto [it, added] = numbers.emplace(name, params.size() + 1);
            if (added) params.push_back(std::move(name));
            n.token.text = ctx.options.placeholder(it->second);
        }
    });
}

} // namespace vazod::dbe::dialect::rules
