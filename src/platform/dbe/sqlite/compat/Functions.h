#pragma once
// Shared plumbing of the compat function groups: each group registers its functions
// with the connection's NLS state as user data.

#include <sqlite3.h>

#include "dbe/sqlite/compat/Nls.h"

namespace vazod::dbe::sqlite {

// One per connection; every function registered holds a reference, and the last one
// to be destroyed (when the connection closes) frees it.
struct CompatState {
    Nls nls;
    int refs = 0;
};

using ScalarFn = void (*)(sqlite3_context *, int, sqlite3_value **);

void AddScalar(sqlite3 *db, CompatState *state, const char *name, int nArg, ScalarFn fn,
               bool deterministic = true);
void AddAggregate(sqlite3 *db, CompatState *state, const char *name, int nArg, ScalarFn step,
                  void (*final)(sqlite3_context *));

inline const Nls &NlsOf(sqlite3_context *ctx) {
    return static_cast<CompatState *>(sqlite3_user_data(ctx))->nls;
}
inline Nls &MutableNlsOf(sqlite3_context *ctx) {
    return static_cast<CompatState *>(sqlite3_user_data(ctx))->nls;
}

void RegisterTextFunctions(sqlite3 *db, CompatState *state);
void RegisterNumberFunctions(sqlite3 *db, CompatState *state);
void RegisterDateFunctions(sqlite3 *db, CompatState *state);
void RegisterAggregateFunctions(sqlite3 *db, CompatState *state);
void RegisterLike(sqlite3 *db, CompatState *state);

} // namespace vazod::dbe::sqlite
