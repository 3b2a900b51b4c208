// The PostgreSQL target: numbered placeholders, routines as schema.[pkg__]routine,
// NULL-skipping concatenation from concat() (which already skips NULLs) over
// ora_text() of each part, DECODE's NULL matching with IS NOT DISTINCT FROM,
// private tables in pg_temp, aliases for sub-selects in FROM. The compat functions
// (ora_trunc, ora_to_char, ...) are the engine's script postgresql/compat.sql
// (CompatScript()), run on the server when a database is created for it.

#include "dbe/dialect/Dialect.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect {

namespace {

Options PostgresOptions() {
    Options o = SqliteDialect().GetOptions(); // same function names and schemas
    o.placeholder = [](size_t n) { return "$" + std::to_string(n); };
    o.routineName = [](const std::vector<std::string> &parts) {
        if (parts.size() == 1) return parts[0];
        std::string name = parts[0] + ".";
        for (size_t i = 1; i < parts.size(); ++i)
            name += (i > 1 ? "__" : "") + parts[i];
        return name;
    };
    o.concat = [](std::vector<Nodes> operands) {
        for (Nodes &operand : operands) // numbers and dates as Oracle writes them
            operand = Nodes{Word("ora_text"), Group(TrimSpaces(operand))};
        Nodes inner{Word("concat"), Group(JoinArgs(operands))};
        inner.push_back(Leaf(TokenKind::Punct, ","));
        inner.push_back(Space());
        inner.push_back(Leaf(TokenKind::String, "''"));
        return Nodes{Word("nullif"), Group(std::move(inner))};
    };
    o.nullSafeEquals = "IS NOT DISTINCT FROM";
    o.privateSchema = "pg_temp";
    return o;
}

} // namespace

const Dialect &PostgresDialect() {
    static const Dialect dialect("postgresql", PostgresOptions(),
                                 {rules::QuotedNames, rules::Binds, rules::EmptyString,
                                  rules::DeleteFrom, rules::Dual, rules::SchemaObjects,
                                  rules::Sysdate, rules::FunctionNames, rules::Decode,
                                  rules::Concat, rules::SubqueryAlias, rules::UnionNulls});
    return dialect;
}

} // namespace vazod::dbe::dialect
