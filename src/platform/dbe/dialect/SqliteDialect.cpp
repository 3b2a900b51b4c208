// The SQLite target: compat functions registered by the SQLite driver on every
// connection (sqlite/compat), host schemas attached under their own names, routines
// registered as schema__[pkg__]routine, private tables in the temp schema. The
// schemas and private tables come from the engine's connection profile.

#include "dbe/dialect/Dialect.h"
#include "dbe/dialect/rules/Rules.h"

namespace vazod::dbe::dialect {

namespace {

Options SqliteOptions() {
    Options o;
    o.placeholder = [](size_t n) { return ":p" + std::to_string(n); };
    o.routineName = [](const std::vector<std::string> &parts) {
        std::string name;
        for (const std::string &p : parts)
            name += (name.empty() ? "" : "__") + p;
        return name;
    };
    o.concat = [](std::vector<Nodes> operands) {
        return Nodes{Word("ora_concat"), Group(JoinArgs(operands))};
    };
    o.nullSafeEquals = "IS";
    o.functions = {
        {"NVL", "coalesce"},        {"TRUNC", "ora_trunc"},
        {"TO_CHAR", "ora_to_char"}, {"TO_NUMBER", "ora_to_number"},
        {"TO_DATE", "ora_to_date"}, {"WM_CONCAT", "ora_wm_concat"},
        {"UPPER", "ora_upper"},     {"LOWER", "ora_lower"},
        {"SUBSTR", "ora_substr"},   {"TRIM", "ora_trim"},
        {"LTRIM", "ora_ltrim"},     {"RTRIM", "ora_rtrim"},
        {"INSTR", "ora_instr"},     {"LPAD", "ora_lpad"},
        {"RPAD", "ora_rpad"},       {"REPLACE", "ora_replace"},
        {"MOD", "ora_mod"},
    };
    o.qualifiedFunctions = {{"DBMS_LOB.SUBSTR", "ora_lob_substr"}};
    o.privateSchema = "temp";
    o.sysdate = "ora_sysdate()";
    return o;
}

} // namespace

const Dialect &SqliteDialect() {
    static const Dialect dialect("sqlite", SqliteOptions(),
                                 {rules::QuotedNames, rules::Binds, rules::EmptyString,
                                  rules::NumericLiterals, rules::DeleteFrom, rules::Dual,
                                  rules::SchemaObjects, rules::Sysdate, rules::FunctionNames,
                                  rules::Decode, rules::Concat});
    return dialect;
}

} // namespace vazod::dbe::dialect
