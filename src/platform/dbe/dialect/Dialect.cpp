#include "dbe/dialect/Dialect.h"

#include <unordered_set>

#include "core/Text.h"
#include "dbe/Profile.h"
#include "dbe/dialect/Statements.h"
#include "dbe/dialect/Tokenizer.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect {

Dialect::Dialect(std::string name, Options options, std::vector<Rule> rules)
    : name_(std::move(name)), options_(std::move(options)), rules_(std::move(rules)) {}

void Dialect::ApplyRules(Nodes &statement, RuleContext &ctx) const {
    for (Rule rule : rules_)
        rule(statement, ctx);
}

Translation Dialect::Translate(std::string_view oracleSql, const Catalog *catalog,
                               const ObjectNames *names) const {
    ObjectNames fromProfile;
    if (!names) {
        const auto profile = CurrentProfile();
        fromProfile = {profile->schemas, profile->privateTables};
        names = &fromProfile;
    }
    Translation out;
    RuleContext ctx{options_, catalog, out, names};
    Nodes statement = Parse(Tokenize(oracleSql));

    std::vector<Nodes> statements;
    if (auto block = SplitBlock(statement, options_)) {
        statements = std::move(*block);
        out.block = true;
    } else {
        statement = WithoutTerminator(std::move(statement));
        if (auto role = SetRoleAsSelect(statement, options_)) {
            statements.push_back(std::move(*role));
        } else {
            statements.push_back(std::move(statement));
        }
    }
    for (Nodes &s : statements) {
        ApplyRules(s, ctx);
        out.statements.push_back(Print(s));
    }
    return out;
}

std::vector<std::string> BindNames(std::string_view oracleSql) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen; // upper-case spellings
    for (const Token &t : Tokenize(oracleSql)) {
        if (!t.Is(TokenKind::Bind)) continue;
        const std::string_view name = t.BindName();
        std::string upper(name);
        for (char &c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (seen.insert(std::move(upper)).second) names.emplace_back(name);
    }
    return names;
}

} // namespace vazod::dbe::dialect
