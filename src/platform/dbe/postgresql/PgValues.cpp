#include "dbe/postgresql/PgValues.h"

#include <cstdio>
#include <cstdlib>

#include "core/DateTime.h"

namespace vazod::dbe::postgresql {

namespace {

constexpr unsigned kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700,
                   kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114,
                   kTimestampTz = 1184, kNumeric = 1700, kBytea = 17;

bool IsInteger(unsigned oid) {
    return oid == kInt8 || oid == kInt2 || oid == kInt4 || oid == kBool;
}
bool IsDate(unsigned oid) {
    return oid == kDate || oid == kTimestamp || oid == kTimestampTz;
}
bool IsNumber(unsigned oid) {
    return IsInteger(oid) || oid == kFloat4 || oid == kFloat8 || oid == kNumeric;
}

// A numeric's text without the zeros that end its fraction ("12.50" -> "12.5",
// "300.00" -> "300").
std::string_view WithoutTrailingZeros(std::string_view text) {
    if (text.find('.') == std::string_view::npos || text.find_first_of("eE") != text.npos)
        return text;
    while (text.back() == '0')
        text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
    return text;
}

} // namespace

ParamText ToParam(const Value &value) {
    char buffer[40];
    switch (value.GetKind()) {
    case Value::Kind::Null: return {};
    case Value::Kind::Integer: return {std::to_string(value.AsInteger()), kInt8, false};
    case Value::Kind::Float:
        std::snprintf(buffer, sizeof buffer, "%.17g", value.AsFloat());
        return {buffer, kNumeric, false};
    case Value::Kind::Date: {
        const double days = value.AsFloat();
        const core::DateParts d = core::DecodeDate(days);
        const core::TimeParts t = core::DecodeTime(days);
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.Year, d.Month,
                      d.Day, t.Hour, t.Min, t.Sec, t.MSec);
        return {buffer, kTimestamp, false};
    }
    case Value::Kind::Text: return {value.AsText(), 0, false};
    }
    return {};
}

ColumnType ColumnTypeOf(unsigned oid, bool fromTable) {
    if (IsDate(oid)) return ColumnType::Date;
    if (!fromTable) return ColumnType::Unknown;
    if (IsInteger(oid)) return ColumnType::Integer;
    if (IsNumber(oid)) return ColumnType::Float;
    if (oid == kText || oid == kBpchar || oid == kVarchar) return ColumnType::Text;
    if (oid == kBytea) return ColumnType::Blob;
    return ColumnType::Unknown;
}

Value::Kind KindOf(unsigned oid, std::string_view text) {
    if (IsInteger(oid)) return Value::Kind::Integer;
    if (IsDate(oid)) return Value::Kind::Float; // days, as a REAL in SQLite
    if (oid == kNumeric) {
        const std::string_view t = WithoutTrailingZeros(text);
        return t.find_first_of(".eEN") == std::string_view::npos ? Value::Kind::Integer
                                                                 : Value::Kind::Float;
    }
    if (IsNumber(oid)) return Value::Kind::Float;
    return text.empty() ? Value::Kind::Null : Value::Kind::Text;
}

double DateDays(std::string_view timestamp) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    const std::string text(timestamp);
    std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%lf", &year, &month, &day, &hour, &minute, &second);
    if (!core::IsValidDate(year, month, day)) return 0;
    return core::ComposeDateTime(core::EncodeDate(year, month, day),
                                 (hour * 3600.0 + minute * 60.0 + second) / 86400.0);
}

std::string NumberText(unsigned oid, std::string_view text) {
    if (IsDate(oid)) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", DateDays(text));
        return buffer;
    }
    if (oid == kBool) return text == "t" ? "1" : "0";
    std::string out(WithoutTrailingZeros(text));
    // A REAL reads "300.0" in SQLite; a whole numeric is an INTEGER there.
    if ((oid == kFloat4 || oid == kFloat8) && out.find_first_of(".eEN") == std::string::npos)
        out += ".0";
    return out;
}

Value ValueOf(unsigned oid, std::string_view text) {
    switch (KindOf(oid, text)) {
    case Value::Kind::Integer:
        if (oid == kBool) return Value::Integer(text == "t" ? 1 : 0);
        return Value::Integer(
            std::strtoll(std::string(WithoutTrailingZeros(text)).c_str(), nullptr, 10));
    case Value::Kind::Float:
        if (IsDate(oid)) return Value::Float(DateDays(text));
        return Value::Float(std::strtod(std::string(text).c_str(), nullptr));
    case Value::Kind::Text: return Value::Text(std::string(text));
    default: return Value();
    }
}

} // namespace vazod::dbe::postgresql
