#pragma once
// A statement as a tree of parenthesised groups: each group holds the nodes between
// its parentheses. Rules work on one list of sibling nodes at a time, so a function's
// arguments, a sub-select or an OVER() window are single nodes to the level above.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dbe/dialect/Token.h"

namespace vazod::dbe::dialect {

struct Node;
using Nodes = std::vector<Node>;

struct Node {
    Token token;    // the token of a leaf; "(" for a group
    Nodes children; // a group's contents, without the parentheses
    bool group = false;

    bool IsSpace() const { return !group && token.IsSpace(); }
    bool IsWord(std::string_view w) const { return !group && token.IsWord(w); }
    bool IsPunct(char c) const { return !group && token.IsPunct(c); }
    bool IsOperator(std::string_view op) const { return !group && token.IsOperator(op); }
    bool Is(TokenKind k) const { return !group && token.kind == k; }
};

constexpr size_t kNone = static_cast<size_t>(-1);

// Deepest nesting of parentheses a statement may have. Every pass over the tree
// (the rules, printing, freeing) recurses once per level: the limit keeps a hostile
// statement from exhausting a thread's stack (a 1 MB stack holds it many times over),
// and is far beyond what any real statement nests (SQLite refuses expressions
// nested 1,000 deep itself).
constexpr size_t kMaxNesting = 200;

// Unbalanced parentheses raise dbe::Error (ORA-00907 / ORA-00933 wording), and so
// does nesting deeper than kMaxNesting.
Nodes Parse(const Tokens &tokens);
Nodes ParseSql(std::string_view sql);
std::string Print(const Nodes &nodes);

Node Leaf(TokenKind kind, std::string text);
Node Word(std::string text); // an identifier
Node Space(std::string text = " ");
Node Group(Nodes children);

// Index of the first non-space node at or after i (kNone when there is none).
size_t NextSignificant(const Nodes &nodes, size_t i);
// Index of the last non-space node before i (kNone when there is none).
size_t PrevSignificant(const Nodes &nodes, size_t i);

// A group's contents split at its top-level commas; each part keeps its spaces.
std::vector<Nodes> SplitArgs(const Nodes &children);
// Parts joined with ", ".
Nodes JoinArgs(const std::vector<Nodes> &args);
// Copy without leading and trailing blanks (comments stay).
Nodes TrimSpaces(const Nodes &nodes);

// Calls fn on the top list and on every group's children, parents first.
void ForEachList(Nodes &nodes, const std::function<void(Nodes &)> &fn);
// Children first: a rule that rewrites a construct sees its arguments rewritten.
void ForEachListBottomUp(Nodes &nodes, const std::function<void(Nodes &)> &fn);

} // namespace vazod::dbe::dialect
