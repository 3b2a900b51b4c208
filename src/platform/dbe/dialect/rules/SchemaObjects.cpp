// Names qualified by one of the host schemas:
// - connection-private tables (VAZOD.CLAUSULA_IN) go to the target's private name;
// - `schema.name` in a table place (FROM list, JOIN, INTO, UPDATE, DELETE) is a table;
// - elsewhere `schema.routine(...)` and `schema.pkg.routine(...)` are routine calls,
//   with or without arguments (Oracle writes no parentheses for a call without
//   arguments), unless the catalog says `schema.pkg` is a table (then it is a column).

#include <algorithm>
#include <vector>

#include "core/Text.h"
#include "dbe/Profile.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

bool IsName(const Node &n) {
    return n.Is(TokenKind::Identifier) || n.Is(TokenKind::QuotedIdent);
}

// Lower-case text of a name; quoted names keep their case without the quotes.
std::string NameText(const Node &n) {
    if (n.Is(TokenKind::QuotedIdent)) return n.token.text.substr(1, n.token.text.size() - 2);
    return core::LowerCase(n.token.text);
}

// Tracks, along one list, whether a name stands where a table is expected.
class TablePlaces {
  public:
    void See(const Node &n) {
        if (n.IsWord("FROM") || n.IsWord("JOIN") || n.IsWord("INTO") || n.IsWord("UPDATE") ||
            n.IsWord("TABLE") || n.IsWord("DELETE")) {
            inFromList_ = n.IsWord("FROM");
            expectTable_ = true;
            return;
        }
        if (n.IsPunct(',') && inFromList_) {
            expectTable_ = true;
            return;
        }
        if (n.IsWord("WHERE") || n.IsWord("GROUP") || n.IsWord("ORDER") || n.IsWord("HAVING") ||
            n.IsWord("UNION") || n.IsWord("MINUS") || n.IsWord("INTERSECT") || n.IsWord("SELECT") ||
            n.IsWord("SET") || n.IsWord("VALUES") || n.IsWord("ON") || n.IsWord("CONNECT") ||
            n.IsWord("START") || n.IsWord("USING"))
            inFromList_ = false;
        expectTable_ = false;
    }
    bool ExpectTable() const { return expectTable_; }

  private:
    bool inFromList_ = false;
    bool expectTable_ = false;
};

bool Contains(const std::vector<std::string> &list, const std::string &name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The list is written anew as it is read (nodes behind the reading position are
// moved out), so a statement with many qualified names costs one pass.
void RewriteList(Nodes &list, RuleContext &ctx, const ObjectNames &names) {
    const Options &o = ctx.options;
    TablePlaces places;
    std::vector<bool> dot(list.size()); // read before the nodes are moved out
    for (size_t i = 0; i < list.size(); ++i)
        dot[i] = list[i].IsPunct('.');
    Nodes out;
    out.reserve(list.size());
    auto keep = [&](size_t b, size_t e) {
        for (size_t k = b; k < e; ++k)
            out.push_back(std::move(list[k]));
    };
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].IsSpace()) {
            keep(i, i + 1);
            continue;
        }
        const bool tablePlace = places.ExpectTable();
        const bool qualifiedByPrevious = i > 0 && dot[i - 1];
        if (!IsName(list[i]) || qualifiedByPrevious || !list[i].Is(TokenKind::Identifier)) {
            places.See(list[i]);
            keep(i, i + 1);
            continue;
        }
        // Collect the chain name(.name){1,2} with no blanks around the dots.
        std::vector<size_t> parts{i};
        while (parts.size() < 4 && parts.back() + 2 < list.size() + 0 &&
               list[parts.back() + 1].IsPunct('.') && IsName(list[parts.back() + 2]))
            parts.push_back(parts.back() + 2);
        const std::string schema = NameText(list[i]);
        if (parts.size() < 2 || parts.size() > 3 || !Contains(names.schemas, schema)) {
            places.See(list[i]);
            keep(i, parts.back() + 1);
            i = parts.back();
            continue;
        }
        const std::string second = NameText(list[parts[1]]);
        const size_t chainEnd = parts.back() + 1;

        if (Contains(names.privateTables, schema + "." + second)) {
            // Private table (possibly qualifying a column: vazod.clausula_in.chave).
            out.push_back(Word(o.privateSchema + "." + second));
            places.See(out.back());
            i = parts[1];
            continue;
        }
        const size_t next = NextSignificant(list, chainEnd);
        const bool hasArgs = next != kNone && list[next].group;
        bool routine;
        if (parts.size() == 3)
            routine = !(ctx.catalog && ctx.catalog->IsRelation(schema, second));
        else
            routine = !tablePlace;
        if (!routine) {
            places.See(list[i]);
            keep(i, parts.back() + 1);
            i = parts.back();
            continue;
        }
        std::vector<std::string> nameParts;
        for (size_t p : parts)
            nameParts.push_back(NameText(list[p]));
        out.push_back(Word(o.routineName(nameParts)));
        if (hasArgs) {
            places.See(out.back());
            i = next - 1; // the arguments follow the call's name
        } else {
            out.push_back(Group({}));
            places.See(out.back());
            i = chainEnd - 1;
        }
    }
    list = std::move(out);
}

} // namespace

void SchemaObjects(Nodes &s, RuleContext &ctx) {
    ObjectNames fromProfile;
    const ObjectNames *names = ctx.names;
    if (!names) {
        const auto profile = CurrentProfile();
        fromProfile = {profile->schemas, profile->privateTables};
        names = &fromProfile;
    }
    ForEachList(s, [&](Nodes &list) { RewriteList(list, ctx, *names); });
}

} // namespace vazod::dbe::dialect::rules
