// TO_NUMBER, TO_CHAR, TRUNC and MOD. Dates are numbers of days (README.md), so
// TRUNC and TO_CHAR serve both: TRUNC(d) drops the time of day, TO_CHAR(d, 'DD/MM/YYYY')
// formats a date because the format is a date format.

#include <cmath>

#include "core/DateTime.h"
#include "dbe/sqlite/compat/DateFormat.h"
#include "dbe/sqlite/compat/Functions.h"
#include "dbe/sqlite/compat/NumberFormat.h"
#include "dbe/sqlite/compat/OracleText.h"

namespace vazod::dbe::sqlite {

namespace {

void InvalidNumber(sqlite3_context *ctx) {
    sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
}

std::optional<std::string> TextArg(sqlite3_context *ctx, sqlite3_value *v) {
    return ValueText(v, NlsOf(ctx));
}

void ToNumber(sqlite3_context *ctx, int, sqlite3_value **argv) {
    bool bad = false;
    auto n = ValueNumber(argv[0], NlsOf(ctx), bad);
    if (bad) return InvalidNumber(ctx);
    if (!n) return sqlite3_result_null(ctx);
    ResultNumber(ctx, *n);
}

void ToChar(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (argc == 1 || type == SQLITE_TEXT) {
        // TO_CHAR of text is the text; of a number, Oracle's plain number text.
        if (auto t = TextArg(ctx, argv[0])) return ResultText(ctx, *t);
        return sqlite3_result_null(ctx);
    }
    auto format = TextArg(ctx, argv[1]);
    if (!format) return sqlite3_result_null(ctx);
    const double v = sqlite3_value_double(argv[0]);
    // A number model first: "9MI" is a number format even though MI names minutes.
    if (auto text = FormatNumber(v, *format, NlsOf(ctx))) return ResultText(ctx, *text);
    if (IsDateFormat(*format)) return ResultText(ctx, FormatDate(v, *format));
    sqlite3_result_error(ctx, "ORA-01481: invalid number format model", -1);
}

// TRUNC(n [, digits]) or TRUNC(date, 'DD' | 'MM' | 'YYYY').
void Trunc(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    bool bad = false;
    auto n = ValueNumber(argv[0], NlsOf(ctx), bad);
    if (bad) return InvalidNumber(ctx);
    if (!n) return sqlite3_result_null(ctx);
    if (argc == 1) return ResultNumber(ctx, std::trunc(*n));
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        auto unit = TextArg(ctx, argv[1]);
        std::string u;
        for (char c : unit.value_or(""))
            u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        const double day = std::trunc(*n);
        if (u == "DD" || u == "DDD" || u == "J") return ResultNumber(ctx, day);
        const core::DateParts d = core::DecodeDate(day);
        if (u == "MM" || u == "MON" || u == "MONTH")
            return ResultNumber(ctx, core::EncodeDate(d.Year, d.Month, 1));
        if (u == "YYYY" || u == "YEAR" || u == "YY" || u == "Y")
            return ResultNumber(ctx, core::EncodeDate(d.Year, 1, 1));
        return sqlite3_result_error(ctx, "ORA-01899: bad precision specifier", -1);
    }
    auto digits = ValueNumber(argv[1], NlsOf(ctx), bad);
    if (bad) return InvalidNumber(ctx);
    if (!digits) return sqlite3_result_null(ctx);
    const double scale = std::pow(10.0, std::trunc(*digits));
    // Round the scaled value's representation error away before cutting (1.15 * 100
    // is 114.99999999999999).
    const double scaled = *n * scale;
    const double nearest = std::round(scaled);
    const double cut = std::fabs(scaled - nearest) < 1e-9 * std::max(1.0, std::fabs(scaled))
                           ? nearest
                           : std::trunc(scaled);
    ResultNumber(ctx, cut / scale);
}

// MOD(m, n) = m - n * TRUNC(m / n); MOD(m, 0) = m.
void Mod(sqlite3_context *ctx, int, sqlite3_value **argv) {
    bool bad1 = false, bad2 = false;
    auto m = ValueNumber(argv[0], NlsOf(ctx), bad1);
    auto n = ValueNumber(argv[1], NlsOf(ctx), bad2);
    if (bad1 || bad2) return InvalidNumber(ctx);
    if (!m || !n) return sqlite3_result_null(ctx);
    ResultNumber(ctx, *n == 0 ? *m : std::fmod(*m, *n));
}

} // namespace

void RegisterNumberFunctions(sqlite3 *db, CompatState *state) {
    for (int n : {1, 2}) {
        AddScalar(db, state, "ora_to_number", n, ToNumber);
        AddScalar(db, state, "ora_to_char", n, ToChar);
        AddScalar(db, state, "ora_trunc", n, Trunc);
    }
    AddScalar(db, state, "ora_mod", 2, Mod);
}

} // namespace vazod::dbe::sqlite
