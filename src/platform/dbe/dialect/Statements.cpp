#include "dbe/dialect/Statements.h"

#include "core/Text.h"
#include "dbe/Error.h"

namespace vazod::dbe::dialect {

namespace {

bool IsName(const Node &n) {
    return n.Is(TokenKind::Identifier) || n.Is(TokenKind::QuotedIdent);
}

} // namespace

Nodes WithoutTerminator(Nodes statement) {
    size_t last = PrevSignificant(statement, statement.size());
    if (last != kNone && statement[last].IsPunct(';'))
        statement.erase(statement.begin() + static_cast<std::ptrdiff_t>(last), statement.end());
    return TrimSpaces(statement);
}

std::optional<Nodes> CallAsSelect(const Nodes &statement, const Options &options) {
    Nodes s; // a call needs no comments or blanks (inside its arguments they stay)
    for (const Node &n : statement)
        if (!n.IsSpace()) s.push_back(n);
    if (s.empty() || !s[0].Is(TokenKind::Identifier)) return std::nullopt;
    std::vector<std::string> parts{core::LowerCase(s[0].token.text)};
    size_t i = 1;
    while (i + 1 < s.size() && s[i].IsPunct('.') && IsName(s[i + 1])) {
        parts.push_back(core::LowerCase(s[i + 1].token.text));
        i += 2;
    }
    Node args = Group({});
    size_t next = NextSignificant(s, i);
    if (next != kNone && s[next].group) {
        args = s[next];
        next = NextSignificant(s, next + 1);
    }
    if (next != kNone) return std::nullopt; // more than a call: a statement of its own
    // A one-word statement is a call only when it is not an SQL command.
    if (parts.size() == 1 &&
        (s[0].IsWord("COMMIT") || s[0].IsWord("ROLLBACK") || s[0].IsWord("NULL")))
        return std::nullopt;
    return Nodes{Word("SELECT"), Space(), Word(options.routineName(parts)), std::move(args)};
}

std::optional<std::vector<Nodes>> SplitBlock(const Nodes &statement, const Options &options) {
    const size_t first = NextSignificant(statement, 0);
    if (first == kNone) return std::nullopt;
    if (statement[first].IsWord("DECLARE"))
        throw Error("PLS-00103: DECLARE blocks are not supported by this engine");
    if (!statement[first].IsWord("BEGIN")) return std::nullopt;
    const size_t second = NextSignificant(statement, first + 1);
    if (second == kNone || statement[second].IsWord("TRANSACTION") ||
        statement[second].IsPunct(';') || statement[second].IsWord("DEFERRED") ||
        statement[second].IsWord("IMMEDIATE") || statement[second].IsWord("EXCLUSIVE"))
        return std::nullopt; // a transaction command, not a PL/SQL block

    std::vector<Nodes> out;
    Nodes current;
    bool ended = false;
    int caseDepth = 0; // END also closes CASE expressions of the inner statements
    for (size_t i = first + 1; i < statement.size(); ++i) {
        const Node &n = statement[i];
        if (ended) {
            if (!n.IsSpace() && !n.IsPunct(';'))
                throw Error("PLS-00103: Encountered text after the end of the block");
            continue;
        }
        if (n.IsWord("CASE")) ++caseDepth;
        if (n.IsWord("END") && caseDepth > 0) {
            --caseDepth;
            current.push_back(n);
            continue;
        }
        if (n.IsPunct(';') || n.IsWord("END")) {
            Nodes s = TrimSpaces(current);
            current.clear();
            if (n.IsWord("END")) ended = true;
            if (s.empty() || (s.size() == 1 && s[0].IsWord("NULL"))) continue;
            if (auto call = CallAsSelect(s, options))
                out.push_back(std::move(*call));
            else
                out.push_back(std::move(s));
            continue;
        }
        current.push_back(n);
    }
    if (!ended) throw Error("PLS-00103: Encountered the symbol \"end-of-file\" when expecting END");
    return out;
}

std::optional<Nodes> SetRoleAsSelect(const Nodes &statement, const Options &options) {
    const Nodes s = TrimSpaces(statement);
    const size_t set = NextSignificant(s, 0);
    const size_t role = set == kNone ? kNone : NextSignificant(s, set + 1);
    if (role == kNone || !s[set].IsWord("SET") || !s[role].IsWord("ROLE")) return std::nullopt;
    const size_t nameAt = NextSignificant(s, role + 1);
    if (nameAt == kNone || !IsName(s[nameAt]))
        throw Error("ORA-01919: role name missing in SET ROLE");
    std::string roleName = s[nameAt].token.text;
    if (s[nameAt].Is(TokenKind::QuotedIdent)) roleName = roleName.substr(1, roleName.size() - 2);
    std::string password;
    bool hasPassword = false;
    const size_t identified = NextSignificant(s, nameAt + 1);
    if (identified != kNone) {
        const size_t by = NextSignificant(s, identified + 1);
        if (!s[identified].IsWord("IDENTIFIED") || by == kNone || !s[by].IsWord("BY"))
            throw Error("ORA-00933: SQL command not properly ended (SET ROLE)");
        // The password is everything after BY, as written (it may start with a digit).
        password =
            Print(TrimSpaces(Nodes(s.begin() + static_cast<std::ptrdiff_t>(by + 1), s.end())));
        if (password.size() >= 2 && password.front() == '"' && password.back() == '"')
            password = password.substr(1, password.size() - 2);
        hasPassword = true;
    }
    Nodes args{Leaf(TokenKind::String, core::QuotedStr(roleName)), Leaf(TokenKind::Punct, ","),
               Space(),
               hasPassword ? Leaf(TokenKind::String, core::QuotedStr(password)) : Word("NULL")};
    return Nodes{Word("SELECT"), Space(), Word(options.routineName({"vazod", "set_role"})),
                 Group(std::move(args))};
}

} // namespace vazod::dbe::dialect
