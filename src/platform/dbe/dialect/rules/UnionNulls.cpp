// Oracle gives a NULL column of a UNION branch the type of the other branches;
// PostgreSQL resolves the branches two at a time, so NULL in the first two makes
// text, which then fails against a number in the third. A bare NULL item of a
// branch becomes CAST(NULL AS type), the type of the same item in another branch
// when that is a column of a table in its FROM list (asked of the catalog) or a
// literal.

#include <map>

#include "core/Text.h"
#include "dbe/dialect/Operand.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

bool IsSetOperator(const Node &n) {
    return n.IsWord("UNION") || n.IsWord("INTERSECT") || n.IsWord("MINUS") || n.IsWord("EXCEPT");
}

bool IsName(const Node &n) {
    return n.Is(TokenKind::Identifier) || n.Is(TokenKind::QuotedIdent);
}

std::string NameText(const Node &n) {
    if (n.Is(TokenKind::QuotedIdent)) return n.token.text.substr(1, n.token.text.size() - 2);
    return core::LowerCase(n.token.text);
}

struct Branch {
    size_t begin, end;                                                 // node range in the list
    std::vector<std::pair<size_t, size_t>> items;                      // select items (ranges)
    std::map<std::string, std::pair<std::string, std::string>> tables; // alias -> schema, table
};

// The select items and FROM tables of a branch "SELECT [DISTINCT] a, b FROM s.t x, ...".
Branch ReadBranch(const Nodes &list, size_t begin, size_t end) {
    Branch b{begin, end, {}, {}};
    size_t i = NextSignificant(list, begin);
    if (i == kNone || i >= end || !list[i].IsWord("SELECT")) return b;
    size_t start = i + 1;
    const size_t afterSelect = NextSignificant(list, start);
    if (afterSelect != kNone &&
        (list[afterSelect].IsWord("DISTINCT") || list[afterSelect].IsWord("ALL")))
        start = afterSelect + 1;
    size_t from = kNone;
    for (size_t j = start; j < end; ++j) {
        if (list[j].IsPunct(',')) {
            b.items.emplace_back(start, j);
            start = j + 1;
        } else if (list[j].IsWord("FROM")) {
            from = j;
            break;
        }
    }
    b.items.emplace_back(start, from == kNone ? end : from); // a select without FROM ends there
    if (from == kNone) return b;
    // FROM schema.table alias, ... up to the first keyword.
    for (size_t j = NextSignificant(list, from + 1); j != kNone && j < end;) {
        if (!(j + 2 < end && IsName(list[j]) && list[j + 1].IsPunct('.') && IsName(list[j + 2])))
            break;
        const std::string schema = NameText(list[j]), table = NameText(list[j + 2]);
        size_t next = NextSignificant(list, j + 3);
        std::string alias = table;
        if (next != kNone && next < end && IsName(list[next]) && !IsReservedWord(list[next])) {
            alias = NameText(list[next]);
            next = NextSignificant(list, next + 1);
        }
        b.tables[alias] = {schema, table};
        if (next == kNone || next >= end || !list[next].IsPunct(',')) break;
        j = NextSignificant(list, next + 1);
    }
    return b;
}

// "NULL" or "NULL alias".
bool IsBareNull(const Nodes &list, std::pair<size_t, size_t> item) {
    const size_t first = NextSignificant(list, item.first);
    return first != kNone && first < item.second && list[first].IsWord("NULL") &&
           (NextSignificant(list, first + 1) == kNone ||
            NextSignificant(list, first + 1) >= item.second ||
            IsName(list[NextSignificant(list, first + 1)]));
}

std::string TypeOf(const Nodes &list, const Branch &b, std::pair<size_t, size_t> item,
                   const Catalog *catalog) {
    const size_t first = NextSignificant(list, item.first);
    if (first == kNone || first >= item.second) return {};
    const Node &n = list[first];
    if (n.Is(TokenKind::Number)) return "numeric";
    if (n.Is(TokenKind::String)) return "text";
    if (!catalog || !(first + 2 < item.second && IsName(n) && list[first + 1].IsPunct('.') &&
                      IsName(list[first + 2])))
        return {};
    const size_t after = NextSignificant(list, first + 3);
    if (after != kNone && after < item.second && (list[after].group || list[after].IsPunct('.')))
        return {}; // a call or a longer name
    auto table = b.tables.find(NameText(n));
    if (table == b.tables.end()) return {};
    return catalog->ColumnTypeName(table->second.first, table->second.second,
                                   NameText(list[first + 2]));
}

void RewriteList(Nodes &list, const Catalog *catalog) {
    std::vector<Branch> branches;
    size_t begin = 0;
    for (size_t i = 0; i <= list.size(); ++i) {
        if (i < list.size() && !IsSetOperator(list[i])) continue;
        size_t end = i;
        branches.push_back(ReadBranch(list, begin, end));
        if (i < list.size()) {
            const size_t next = NextSignificant(list, i + 1);
            begin = next != kNone && list[next].IsWord("ALL") ? next + 1 : i + 1;
        }
    }
    if (branches.size() < 2) return;
    // Types first, then the replacements from the end, so the ranges stay valid.
    std::vector<std::pair<size_t, std::string>> casts; // node of the NULL, type
    for (const Branch &b : branches) {
        for (size_t col = 0; col < b.items.size(); ++col) {
            if (!IsBareNull(list, b.items[col])) continue;
            std::string type;
            for (const Branch &other : branches)
                if (type.empty() && &other != &b && col < other.items.size() &&
                    !IsBareNull(list, other.items[col]))
                    type = TypeOf(list, other, other.items[col], catalog);
            if (!type.empty()) casts.emplace_back(NextSignificant(list, b.items[col].first), type);
        }
    }
    for (auto c = casts.rbegin(); c != casts.rend(); ++c) {
        list[c->first] = Word("CAST");
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(c->first) + 1,
                    Group({Word("NULL"), Space(), Word("AS"), Space(), Word(c->second)}));
    }
}

} // namespace

void UnionNulls(Nodes &s, RuleContext &ctx) {
    ForEachList(s, [&](Nodes &list) { RewriteList(list, ctx.catalog); });
}

} // namespace vazod::dbe::dialect::rules
