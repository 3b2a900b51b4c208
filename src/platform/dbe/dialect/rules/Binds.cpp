// :name and :1 binds. Oracle matches bind names without regard to case and gives
// every occurrence of a name the one value set for it, so each distinct name becomes
// one numbered placeholder used wherever the name appears.

#include <algorithm>

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return out;
}

} // namespace

void Binds(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) {
        for (Node &n : list) {
            if (!n.Is(TokenKind::Bind)) continue;
            const std::string name = Lower(n.token.BindName());
            auto &params = ctx.out.params;
            auto it = std::find(params.begin(), params.end(), name);
            if (it == params.end()) it = params.insert(params.end(), name);
            const size_t number = static_cast<size_t>(it - params.begin()) + 1;
            n.token.text = ctx.options.placeholder(number);
        }
    });
}

} // namespace vazod::dbe::dialect::rules
