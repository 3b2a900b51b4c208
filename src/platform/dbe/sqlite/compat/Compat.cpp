#include "dbe/sqlite/compat/Compat.h"

#include <string>

#include "dbe/Error.h"
#include "dbe/sqlite/compat/Functions.h"

namespace vazod::dbe::sqlite {

namespace {

void Release(void *p) {
    auto *state = static_cast<CompatState *>(p);
    if (--state->refs == 0) delete state;
}

void Check(sqlite3 *db, int rc, const char *name) {
    if (rc != SQLITE_OK)
        throw Error(std::string("Cannot register the SQL function ") + name + ": " +
                        sqlite3_errmsg(db),
                    rc);
}

// ora_nls_set('NLS_NUMERIC_CHARACTERS', ',.') / ('NLS_DATE_FORMAT', 'DD/MM/YYYY')
void NlsSet(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const auto *name = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *value = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    if (!name || !value) {
        sqlite3_result_error(ctx, "ORA-00922: missing or invalid option", -1);
        return;
    }
    Nls &nls = MutableNlsOf(ctx);
    const std::string n = name, v = value;
    if (n == "NLS_NUMERIC_CHARACTERS" && v.size() == 2 && v[0] != v[1]) {
        nls.decimal = v[0];
        nls.group = v[1];
    } else if (n == "NLS_DATE_FORMAT" && !v.empty()) {
        nls.dateFormat = v;
    } else {
        sqlite3_result_error(ctx, "ORA-00922: missing or invalid option", -1);
        return;
    }
    sqlite3_result_null(ctx);
}

// ora_nls_get('NLS_NUMERIC_CHARACTERS') is ',.'; ('NLS_DATE_FORMAT') 'DD/MM/YYYY': what a
// connection beside this one takes over (sqlite/SqliteReaders).
void NlsGet(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const auto *name = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const Nls &nls = NlsOf(ctx);
    const std::string n = name ? name : "";
    const std::string v = n == "NLS_NUMERIC_CHARACTERS" ? std::string{nls.decimal, nls.group}
                          : n == "NLS_DATE_FORMAT"      ? nls.dateFormat
                                                        : std::string();
    if (v.empty())
        sqlite3_result_error(ctx, "ORA-00922: missing or invalid option", -1);
    else
        sqlite3_result_text(ctx, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

} // namespace

void AddScalar(sqlite3 *db, CompatState *state, const char *name, int nArg, ScalarFn fn,
               bool deterministic) {
    ++state->refs;
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    Check(db,
          sqlite3_create_function_v2(db, name, nArg, flags, state, fn, nullptr, nullptr, Release),
          name);
}

void AddAggregate(sqlite3 *db, CompatState *state, const char *name, int nArg, ScalarFn step,
                  void (*final)(sqlite3_context *)) {
    ++state->refs;
    Check(db,
          sqlite3_create_function_v2(db, name, nArg, SQLITE_UTF8, state, nullptr, step, final,
                                     Release),
          name);
}

void RegisterCompatFunctions(sqlite3 *db) {
    auto *state = new CompatState;
    ++state->refs; // held while registering, so a failure part-way cannot free it early
    try {
        RegisterTextFunctions(db, state);
        RegisterNumberFunctions(db, state);
        RegisterDateFunctions(db, state);
        RegisterAggregateFunctions(db, state);
        RegisterLike(db, state);
        AddScalar(db, state, "ora_nls_set", 2, NlsSet, false);
        AddScalar(db, state, "ora_nls_get", 1, NlsGet, false);
    } catch (...) {
        Release(state);
        throw;
    }
    Release(state);
}

} // namespace vazod::dbe::sqlite
