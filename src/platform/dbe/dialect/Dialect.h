#pragma once
// The Oracle-dialect translator. A Dialect is one target's ordered set of rules plus
// the few target-specific spellings they share (bind placeholders, routine names,
// NULL-safe equality...): one for SQLite, one for PostgreSQL.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dbe/Api.h"
#include "dbe/dialect/Tree.h"

namespace vazod::dbe::dialect {

// What the database knows about its objects, for names the text alone leaves open:
// `a.b.c` is a column of table a.b, or routine c of package b in schema a.
class Catalog {
  public:
    virtual ~Catalog() = default;
    virtual bool IsRelation(std::string_view schema, std::string_view name) const = 0;
    // The type of a column of a table or view, as the target writes it in a CAST;
    // empty when unknown.
    virtual std::string ColumnTypeName(std::string_view /*schema*/, std::string_view /*table*/,
                                       std::string_view /*column*/) const {
        return {};
    }
};

// One statement translated: the target statements to run in turn (several for a
// BEGIN ... END block), and the distinct bind names, lower case, in order of first
// appearance: placeholder n (":p1", "$1") stands for params[n - 1].
struct Translation {
    std::vector<std::string> statements;
    std::vector<std::string> params;
    // Texts of quoted identifiers (unescaped): result columns with these names keep
    // their case; other column names are upper-cased as Oracle reports them.
    std::vector<std::string> quotedNames;
    bool block = false; // came from BEGIN ... END or a procedure call
};

struct Options {
    // Placeholder for the n-th distinct bind (from 1).
    std::function<std::string(size_t n)> placeholder;
    // Name a routine is reached by; parts are lower case: {schema, [package,] name}.
    std::function<std::string(const std::vector<std::string> &parts)> routineName;
    // Text of `a || b || ...` for the given operands (each already translated).
    std::function<Nodes(std::vector<Nodes> operands)> concat;
    // NULL-safe equality operator used by DECODE ("IS" / "IS NOT DISTINCT FROM").
    std::string nullSafeEquals;
    // Unqualified functions renamed (upper-case Oracle name -> target name).
    std::map<std::string, std::string> functions;
    // Qualified functions renamed ("DBMS_LOB.SUBSTR" -> target name).
    std::map<std::string, std::string> qualifiedFunctions;
    // Schema of the tables private to one connection ("temp", "pg_temp").
    std::string privateSchema;
    // Expression for SYSDATE.
    std::string sysdate;
};

// The host's objects the statements name, from the engine's connection profile.
struct ObjectNames {
    // Schemas whose `schema.name` is a table in FROM-like places and a routine elsewhere.
    std::vector<std::string> schemas;
    // Connection-private tables ("vazod.clausula_in", lower case), reached in the
    // target's private schema under their own name.
    std::vector<std::string> privateTables;
};

struct RuleContext {
    const Options &options;
    const Catalog *catalog;             // may be null: three-part names are then routines
    Translation &out;                   // rules record binds and quoted names here
    const ObjectNames *names = nullptr; // null: those of the current connection profile
};

using Rule = void (*)(Nodes &statement, RuleContext &ctx);

class VAZOD_DBE_API Dialect {
  public:
    Dialect(std::string name, Options options, std::vector<Rule> rules);

    const std::string &Name() const { return name_; }
    const Options &GetOptions() const { return options_; }

    // Raises dbe::Error on text it cannot read (unbalanced parentheses, unterminated
    // strings, an unsupported PL/SQL block).
    // `names` null: the schemas and private tables of the current connection profile.
    Translation Translate(std::string_view oracleSql, const Catalog *catalog = nullptr,
                          const ObjectNames *names = nullptr) const;

  private:
    void ApplyRules(Nodes &statement, RuleContext &ctx) const;

    std::string name_;
    Options options_;
    std::vector<Rule> rules_;
};

// The SQLite target (compat functions of the SQLite driver, schemas attached by name).
VAZOD_DBE_API const Dialect &SqliteDialect();
// The PostgreSQL target (compat functions created on the server): same rules, other spellings.
VAZOD_DBE_API const Dialect &PostgresDialect();

// Distinct bind names of an Oracle statement, in order of first appearance, as written
// (the first spelling of a name wins; names compare without regard to case).
VAZOD_DBE_API std::vector<std::string> BindNames(std::string_view oracleSql);

} // namespace vazod::dbe::dialect
