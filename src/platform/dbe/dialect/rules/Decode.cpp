// DECODE(x, s1, r1, ..., [default]) compares x with each search value in turn, and a
// NULL search value matches a NULL x. It becomes a CASE with the target's NULL-safe
// equality: CASE WHEN x IS s1 THEN r1 ... ELSE default END.

#include "dbe/Error.h"
#include <vector>

#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect::rules {

namespace {

// An argument that is more than one primary goes in parentheses, so the comparison
// binds to the whole of it.
Nodes Operand(const Nodes &arg) {
    Nodes a = TrimSpaces(arg);
    bool simple = a.size() == 1;
    if (!simple) {
        simple = true;
        for (const Node &n : a)
            if (n.Is(TokenKind::Operator) || n.IsWord("AND") || n.IsWord("OR")) simple = false;
    }
    if (simple) return a;
    return Nodes{Group(std::move(a))};
}

void Append(Nodes &out, const Nodes &part) {
    out.insert(out.end(), part.begin(), part.end());
}

} // namespace

void Decode(Nodes &s, RuleContext &ctx) {
    ForEachListBottomUp(s, [&](Nodes &list) {
        // The list is written anew as it is read, so many DECODEs cost one pass.
        Nodes result;
        result.reserve(list.size());
        std::vector<bool> dot(list.size()); // read before the nodes are moved out
        for (size_t i = 0; i < list.size(); ++i)
            dot[i] = list[i].IsPunct('.');
        for (size_t i = 0; i < list.size(); ++i) {
            const bool afterDot = i > 0 && dot[i - 1];
            const size_t g =
                list[i].IsWord("DECODE") && !afterDot ? NextSignificant(list, i + 1) : kNone;
            if (g == kNone || !list[g].group) {
                result.push_back(std::move(list[i]));
                continue;
            }
            const std::vector<Nodes> args = SplitArgs(list[g].children);
            if (args.size() < 3)
                throw Error("ORA-00938: not enough arguments for function (DECODE)");
            const Nodes subject = Operand(args[0]);
            Nodes &out = result;
            out.push_back(Word("CASE"));
            size_t a = 1;
            for (; a + 1 < args.size(); a += 2) {
                out.push_back(Space());
                out.push_back(Word("WHEN"));
                out.push_back(Space());
                Append(out, subject);
                out.push_back(Space());
                out.push_back(Word(ctx.options.nullSafeEquals));
                out.push_back(Space());
                Append(out, Operand(args[a]));
                out.push_back(Space());
                out.push_back(Word("THEN"));
                out.push_back(Space());
                Append(out, TrimSpaces(args[a + 1]));
            }
            if (a < args.size()) {
                out.push_back(Space());
                out.push_back(Word("ELSE"));
                out.push_back(Space());
                Append(out, TrimSpaces(args[a]));
            }
            out.push_back(Space());
            out.push_back(Word("END"));
            i = g;
        }
        list = std::move(result);
    });
}

} // namespace vazod::dbe::dialect::rules
