#include "dbe/sqlite/compat/OracleText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vazod::dbe::sqlite {

std::string NumberText(double v, const Nls &nls) {
    if (std::isnan(v) || std::isinf(v))
        return v > 0 ? "~" : "-~"; // Oracle's BINARY_DOUBLE infinity text
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf) == "-0" ? "0" : buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    if (s.find('e') != std::string::npos)
        return s; // very large or small: scientific, as Oracle does past 40 digits
    // Drop a leading zero before the decimal point: 0.5 -> .5, -0.5 -> -.5
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    for (char &c : s)
        if (c == '.') c = nls.decimal;
    return s;
}

std::optional<std::string> ValueText(sqlite3_value *v, const Nls &nls) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return NumberText(sqlite3_value_double(v), nls);
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (!t || n == 0) return std::nullopt;
        return std::string(t, static_cast<size_t>(n));
    }
    }
}

std::optional<double> ParseNumber(std::string_view text, const Nls &nls) {
    std::string s;
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    if (b == e) return std::nullopt;
    const std::string_view t = text.substr(b, e - b);
    const bool hasNlsDecimal = t.find(nls.decimal) != std::string_view::npos;
    for (char c : t) {
        if (c == nls.decimal || (!hasNlsDecimal && c == '.'))
            s += '.';
        else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
            s += c;
        else
            return std::nullopt;
    }
    char *end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || s == "." || s == "-" || s == "+") return std::nullopt;
    return v;
}

std::optional<double> ValueNumber(sqlite3_value *v, const Nls &nls, bool &bad) {
    bad = false;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (!t || n == 0) return std::nullopt;
        auto parsed = ParseNumber(std::string_view(t, static_cast<size_t>(n)), nls);
        bad = !parsed;
        return parsed;
    }
    }
}

void ResultText(sqlite3_context *ctx, const std::string &text) {
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultNumber(sqlite3_context *ctx, double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

} // namespace vazod::dbe::sqlite
