// Oracle lets a sub-select in FROM go without an alias; PostgreSQL (before 16) does
// not. A FROM-list sub-select without one gets "vazod_qN".

#include "dbe/dialect/Operand.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

// The first significant node in the parentheses decides, so an empty group is no sub-select.
bool IsSubselect(const Node &n) {
    if (!n.group) return false;
    const size_t first = NextSignificant(n.children, 0);
    return first != kNone &&
           (n.children[first].IsWord("SELECT") || n.children[first].IsWord("WITH"));
}

} // namespace

// The counter lives outside the per-list callback, so sub-selects in different lists of one
// statement get different names: vazod_q1, vazod_q2 and so on.
void SubqueryAlias(Nodes &s, RuleContext &) {
    int aliases = 0;
    ForEachList(s, [&](Nodes &list) {
        bool inFrom = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const Node &n = list[i];
            if (n.IsWord("FROM") || n.IsWord("JOIN")) {
                inFrom = true;
                continue;
            }
            // A reserved word such as WHERE ends the FROM list, so a comma after it no longer
            // introduces a FROM item. AS is exempt because it belongs to an item, as in "t AS x,
            // (SELECT ...)".
            if (IsReservedWord(n) && !n.IsWord("AS")) inFrom = false;
            if (!inFrom || !IsSubselect(n)) continue;
            const size_t prev = PrevSignificant(list, i);
            if (prev == kNone || !(list[prev].IsWord("FROM") || list[prev].IsWord("JOIN") ||
                                   list[prev].IsPunct(',')))
                continue;
            const size_t next = NextSignificant(list, i + 1);
            const bool aliased =
                next != kNone &&
                (list[next].IsWord("AS") || list[next].Is(TokenKind::QuotedIdent) ||
                 (list[next].Is(TokenKind::Identifier) && !IsReservedWord(list[next])));
            if (aliased) continue;
            // The insertion may move the list's nodes, so n must not be used after it. The loop
            // then steps over the two new nodes.
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        {Space(), Word("vazod_q" + std::to_string(++aliases))});
        }
    });
}

} // namespace vazod::dbe::dialect::rules
