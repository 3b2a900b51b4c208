// Oracle converts a character literal compared with a number ("CFOP" = '5102', as
// the lookup windows write their searches). SQLite converts only when the other side
// is a column with numeric affinity, never for an expression. A literal that is a
// plain number becomes CAST('5102' AS NUMERIC): NUMERIC affinity, which makes SQLite
// convert the other side too, so numbers compare as numbers and text columns holding
// digits still match.

#include <vector>

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

bool IsComparison(const Node &n) {
    for (const char *op : {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})
        if (n.IsOperator(op)) return true;
    return false;
}

// '12', '-3', '4.5' (with a point): what CAST(... AS NUMERIC) reads whole.
bool IsPlainNumber(const std::string &quoted) {
    const std::string s = quoted.substr(1, quoted.size() - 2);
    size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            ++digits;
        else if (s[i] == '.' && !point && digits > 0)
            point = true;
        else
            return false;
    }
    return digits > 0 && s.back() != '.';
}

} // namespace

void NumericLiterals(Nodes &s, RuleContext &) {
    ForEachList(s, [](Nodes &list) {
        // Find the literals first, then write the list anew: one pass however many.
        std::vector<bool> cast(list.size(), false);
        bool any = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].Is(TokenKind::String) || !IsPlainNumber(list[i].token.text)) continue;
            const size_t prev = PrevSignificant(list, i);
            const size_t next = NextSignificant(list, i + 1);
            cast[i] = (prev != kNone && IsComparison(list[prev])) ||
                      (next != kNone && IsComparison(list[next]));
            any = any || cast[i];
        }
        if (!any) return;
        Nodes out;
        out.reserve(list.size() + 16);
        for (size_t i = 0; i < list.size(); ++i) {
            if (!cast[i]) {
                out.push_back(std::move(list[i]));
                continue;
            }
            Nodes literal{std::move(list[i]), Space(), Word("AS"), Space(), Word("NUMERIC")};
            out.push_back(Word("CAST"));
            out.push_back(Group(std::move(literal)));
        }
        list = std::move(out);
    });
}

} // namespace vazod::dbe::dialect::rules
