// SYSDATE and TO_DATE over the stand-in's date values (REAL days since 30/12/1899).

#include <cmath>

#include "core/DateTime.h"
#include "dbe/sqlite/compat/DateFormat.h"
#include "dbe/sqlite/compat/Functions.h"
#include "dbe/sqlite/compat/OracleText.h"

namespace vazod::dbe::sqlite {

namespace {

void Sysdate(sqlite3_context *ctx, int, sqlite3_value **) {
    // Oracle's DATE keeps whole seconds.
    const double now = core::Now();
    sqlite3_result_double(ctx, std::round(now * 86400.0) / 86400.0);
}

// TO_DATE(x [, fmt]): numbers are dates already; text is read by the format, or by
// the NLS date format with an optional time of day.
void ToDate(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    auto text = ValueText(argv[0], NlsOf(ctx));
    if (!text) return sqlite3_result_null(ctx);
    std::optional<double> days;
    if (argc > 1) {
        auto format = ValueText(argv[1], NlsOf(ctx));
        if (!format) return sqlite3_result_null(ctx);
        days = ParseDate(*text, *format);
    } else {
        const std::string &nls = NlsOf(ctx).dateFormat;
        for (const std::string &f : {nls, nls + " HH24:MI:SS", nls + " HH24:MI"})
            if ((days = ParseDate(*text, f))) break;
    }
    if (!days) {
        const std::string msg = "ORA-01861: literal does not match format string ('" + *text + "')";
        return sqlite3_result_error(ctx, msg.c_str(), -1);
    }
    sqlite3_result_double(ctx, *days);
}

} // namespace

void RegisterDateFunctions(sqlite3 *db, CompatState *state) {
    AddScalar(db, state, "ora_sysdate", 0, Sysdate, false);
    for (int n : {1, 2})
        AddScalar(db, state, "ora_to_date", n, ToDate);
}

} // namespace vazod::dbe::sqlite
