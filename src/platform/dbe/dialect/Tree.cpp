/*
 * Turns a flat token list into nested nodes and back into text, with helpers that build, search,
 * split and walk the lists in between. Parsing recurses once per parenthesis and keeps blanks as
 * nodes, so printing an unchanged tree gives back the tokens' texts in order. Rewriting code can
 * replace nodes in a list without tracking parentheses, since these exist only as group nodes.
 */
#include "dbe/dialect/Tree.h"

#include <string>

#include "dbe/Error.h"
#include "dbe/dialect/Tokenizer.h"

namespace vazod::dbe::dialect {

namespace {

// The index is shared by all recursion levels: a nested call returns with it just past its closing
// parenthesis, and the caller carries on from there. For a(b)c the top list is a, a group holding
// b, then c.
Nodes ParseLevel(const Tokens &tokens, size_t &i, size_t depth) {
    const bool nested = depth > 0;
    Nodes out;
    while (i < tokens.size()) {
        const Token &t = tokens[i];
        if (t.IsPunct('(')) {
            // Tested before descending, so 200 open levels pass and the 201st throws.
            if (depth == kMaxNesting)
                throw Error("statement nested too deeply (more than " +
                            std::to_string(kMaxNesting) + " levels of parentheses)");
            ++i;
            Node g;
            g.group = true;
            g.token = t;
            g.children = ParseLevel(tokens, i, depth + 1);
            out.push_back(std::move(g));
            continue;
        }
        if (t.IsPunct(')')) {
            if (!nested) throw Error("ORA-00933: SQL command not properly ended (unmatched ')')");
            ++i;
            return out;
        }
        out.push_back(Node{t, {}, false});
        ++i;
    }
    if (nested) throw Error("ORA-00907: missing right parenthesis");
    return out;
}

void PrintTo(const Nodes &nodes, std::string &out) {
    for (const Node &n : nodes) {
        if (n.group) {
            // Parentheses come from the group flag; the group's own token text is not printed.
            out += '(';
            PrintTo(n.children, out);
            out += ')';
        } else {
            out += n.token.text;
        }
    }
}

} // namespace

Nodes Parse(const Tokens &tokens) {
    size_t i = 0;
    return ParseLevel(tokens, i, 0);
}

Nodes ParseSql(std::string_view sql) {
    return Parse(Tokenize(sql));
}

std::string Print(const Nodes &nodes) {
    std::string out;
    PrintTo(nodes, out);
    return out;
}

Node Leaf(TokenKind kind, std::string text) {
    return Node{MakeToken(kind, std::move(text)), {}, false};
}
Node Word(std::string text) {
    return Leaf(TokenKind::Identifier, std::move(text));
}
Node Space(std::string text) {
    return Leaf(TokenKind::Space, std::move(text));
}
Node Group(Nodes children) {
    Node g{MakeToken(TokenKind::Punct, "("), std::move(children), true};
    return g;
}

size_t NextSignificant(const Nodes &nodes, size_t i) {
    for (; i < nodes.size(); ++i)
        if (!nodes[i].IsSpace()) return i;
    return kNone;
}

size_t PrevSignificant(const Nodes &nodes, size_t i) {
    // Steps back before looking, so node i itself is not examined and i may equal the list's size.
    while (i > 0) {
        --i;
        if (!nodes[i].IsSpace()) return i;
    }
    return kNone;
}

std::vector<Nodes> SplitArgs(const Nodes &children) {
    // Starting with one part means an empty list gives one empty part, and "a," gives two.
    std::vector<Nodes> args(1);
    for (const Node &n : children) {
        if (n.IsPunct(','))
            args.emplace_back();
        else
            args.back().push_back(n);
    }
    return args;
}

Nodes JoinArgs(const std::vector<Nodes> &args) {
    Nodes out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out.push_back(Leaf(TokenKind::Punct, ","));
            out.push_back(Space());
        }
        Nodes a = TrimSpaces(args[i]);
        out.insert(out.end(), a.begin(), a.end());
    }
    return out;
}

Nodes TrimSpaces(const Nodes &nodes) {
    size_t b = 0, e = nodes.size();
    while (b < e && nodes[b].Is(TokenKind::Space))
        ++b;
    while (e > b && nodes[e - 1].Is(TokenKind::Space))
        --e;
    return Nodes(nodes.begin() + static_cast<std::ptrdiff_t>(b),
                 nodes.begin() + static_cast<std::ptrdiff_t>(e));
}

void ForEachList(Nodes &nodes, const std::function<void(Nodes &)> &fn) {
    // Runs before the loop starts, so fn may replace the whole list, and groups it adds are
    // visited too.
    fn(nodes);
    for (Node &n : nodes)
        if (n.group) ForEachList(n.children, fn);
}

void ForEachListBottomUp(Nodes &nodes, const std::function<void(Nodes &)> &fn) {
    for (Node &n : nodes)
        if (n.group) ForEachListBottomUp(n.children, fn);
    fn(nodes);
}

} // namespace vazod::dbe::dialect
