/*
 * Reads and writes one column of the current record, converting between what is stored and what
 * the caller asks for. A field holds no value: Data and EditableData ask the dataset for the
 * record's data at index_ each time, so the same object serves as the records move. Two things
 * steer a conversion: the kind of the stored value, which says which member of FieldData counts,
 * and the declared type of the field, which says how a number is to be understood, for instance as
 * a date.
 */
#include "db/TField.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "core/Text.h"
#include "db/RowWindow.h"
#include "db/TDataSet.h"

namespace vazod::db {

using Kind = dbe::Value::Kind;

const char *FieldTypeName(TFieldType t) {
    switch (t) {
    case TFieldType::ftString: return "String";
    case TFieldType::ftInteger: return "Integer";
    case TFieldType::ftFloat: return "Float";
    case TFieldType::ftDateTime: return "DateTime";
    case TFieldType::ftMemo: return "Memo";
    case TFieldType::ftBlob: return "Blob";
    case TFieldType::ftSmallint: return "Smallint";
    case TFieldType::ftBoolean: return "Boolean";
    case TFieldType::ftCurrency: return "Currency";
    case TFieldType::ftBCD: return "BCD";
    case TFieldType::ftDate: return "Date";
    case TFieldType::ftTime: return "Time";
    case TFieldType::ftUnknown: break;
    }
    return "Unknown";
}

TField::TField(TDataSet &dataSet, int index, std::string name, TFieldType type)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type) {}

const FieldData &TField::Data() const {
    return dataSet_.CurrentField(index_);
}
FieldData &TField::EditableData() {
    return dataSet_.EditableField(index_);
}

bool TField::IsNull() const {
    return Data().IsNull();
}

double TField::Number() const {
    return NumberOf(Data());
}

double TField::NumberOf(const FieldData &d) {
    switch (d.kind) {
    case Kind::Integer: return static_cast<double>(d.integer);
    case Kind::Float:
    case Kind::Date: return d.real;
    case Kind::Null: return 0;
    case Kind::Text: break;
    }
    double v = 0;
    // The library's format settings are tried first; the reading with a point is a fallback for
    // text they refuse.
    if (core::TryStrToFloat(d.text, v)) return v;
    // Numbers stored as text by SQLite use a point.
    char *end = nullptr;
    v = std::strtod(d.text.c_str(), &end);
    // The whole text must have been read: on "12abc" strtod stops at the "a", so the error is
    // raised. Empty text is excluded because its end equals its start and it would pass as 0.
    if (!d.text.empty() && end == d.text.c_str() + d.text.size()) return v;
    throw core::EConvertError("'" + d.text + "' is not a valid floating point value");
}

std::string TField::AsString() const {
    return TextOf(Data());
}

namespace {

bool HoldsDateTime(TFieldType t) {
    return t == TFieldType::ftDateTime || t == TFieldType::ftDate || t == TFieldType::ftTime;
}

} // namespace

std::string TField::DisplayText() const {
    if (IsNull()) return {};
    switch (type_) {
    case TFieldType::ftCurrency: {
        const double v = AsFloat();
        // The sign goes before the currency symbol, so the amount is formatted without it: -5
        // starts with "-R$ " followed by 5 with two decimals.
        return (v < 0 ? "-R$ " : "R$ ") + core::FormatGrouped(v < 0 ? -v : v, 2);
    }
    case TFieldType::ftBCD: return core::FloatToStr(AsFloat());
    case TFieldType::ftBoolean: return AsBoolean() ? "True" : "False";
    case TFieldType::ftDate: return core::DateToStr(AsDateTime());
    case TFieldType::ftTime: return core::FormatDateTime("hh:nn:ss", AsDateTime());
    default: return AsString();
    }
}

std::string TField::TextOf(const FieldData &d) const {
    switch (d.kind) {
    case Kind::Null: return {};
    case Kind::Text: return d.text;
    case Kind::Date: return core::DateTimeToStr(d.real);
    case Kind::Integer:
        // A whole number in a date-time field is a day number, so it is shown as a date and not as
        // digits.
        if (HoldsDateTime(type_)) return core::DateTimeToStr(static_cast<double>(d.integer));
        return std::to_string(d.integer);
    case Kind::Float:
        if (HoldsDateTime(type_)) return core::DateTimeToStr(d.real);
        return core::Variant::FromDouble(d.real).AsString();
    }
    return {};
}

double TField::AsFloat() const {
    return Number();
}

int32_t TField::AsInteger() const {
    const FieldData &d = Data();
    if (d.kind == Kind::Text) return core::StrToInt(d.text);
    const double v = std::nearbyint(Number()); // Delphi's Round: halves go to even
    // Checked after rounding and before the cast, since converting a double outside the range of
    // int32_t is undefined: 2147483647.4 rounds down and passes, 2147483648 raises.
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw core::EConvertError("'" + AsString() + "' is not a valid integer value");
    return static_cast<int32_t>(v);
}

core::TDateTime TField::AsDateTime() const {
    const FieldData &d = Data();
    if (d.kind == Kind::Text) return core::StrToDateTime(d.text);
    return Number();
}

bool TField::AsBoolean() const {
    const FieldData &d = Data();
    // Text that is none of these, such as "yes", gives false without an error. For the other kinds
    // a number other than 0 is true, and NULL reads as 0, so it is false.
    if (d.kind == Kind::Text)
        return core::SameText(d.text, "True") || d.text == "1" || core::SameText(d.text, "T");
    return Number() != 0;
}

core::Variant TField::AsVariant() const {
    return VariantOf(Data());
}

std::optional<double> TField::StoredNumber() const {
    const FieldData &d = Data();
    // Keeps NULL apart from a stored 0 and raises no conversion error on text, unlike AsFloat.
    switch (d.kind) {
    case Kind::Integer: return static_cast<double>(d.integer);
    case Kind::Float:
    case Kind::Date: return d.real;
    case Kind::Null:
    case Kind::Text: break;
    }
    return std::nullopt;
}

core::Variant TField::VariantOf(const FieldData &d) const {
    switch (d.kind) {
    case Kind::Null: return core::Variant::Null();
    case Kind::Text: return core::Variant::FromString(d.text);
    case Kind::Date: return core::Variant::FromDate(d.real);
    case Kind::Integer:
    case Kind::Float: break;
    }
    // Only Integer and Float kinds get here, so NumberOf has no text to parse and cannot raise.
    // The date test comes first because the declared type outranks the way the number is stored.
    if (HoldsDateTime(type_)) return core::Variant::FromDate(NumberOf(d));
    // Only ftInteger keeps whole numbers whole: 3000000000 does not fit int32_t and becomes an
    // Int64, while a 5 stored in an ftSmallint or ftFloat field falls through to Double.
    if (type_ == TFieldType::ftInteger && d.kind == Kind::Integer) {
        if (d.integer >= std::numeric_limits<int32_t>::min() &&
            d.integer <= std::numeric_limits<int32_t>::max())
            return core::Variant::FromInteger(static_cast<int32_t>(d.integer));
        return core::Variant::FromInt64(d.integer);
    }
    return core::Variant::FromDouble(NumberOf(d));
}

void TField::SetAsString(const std::string &v) {
    FieldData &d = EditableData();
    // Empty text is stored as NULL, so a field set to "" answers true to IsNull.
    if (v.empty()) {
        d.kind = Kind::Null;
        return;
    }
    d.kind = Kind::Text;
    d.text = v;
}

void TField::SetAsFloat(double v) {
    FieldData &d = EditableData();
    d.kind = Kind::Float;
    d.real = v;
}

void TField::SetAsInteger(int32_t v) {
    FieldData &d = EditableData();
    d.kind = Kind::Integer;
    d.integer = v;
}

void TField::SetAsDateTime(core::TDateTime v) {
    FieldData &d = EditableData();
    d.kind = Kind::Date;
    d.real = v;
}

void TField::SetAsVariant(const core::Variant &v) {
    if (v.IsNullOrEmpty()) return Clear();
    if (v.Type() == core::VarType::Date) return SetAsDateTime(v.AsDateTime());
    if (v.IsText()) return SetAsString(v.AsString());
    // Whole numbers are stored as integers instead of going through SetAsFloat, since a double is
    // exact only up to 2^53.
    if (v.Type() == core::VarType::Int64 || v.Type() == core::VarType::Integer ||
        v.Type() == core::VarType::SmallInt || v.Type() == core::VarType::Byte) {
        FieldData &d = EditableData();
        d.kind = Kind::Integer;
        d.integer = v.AsInt64();
        return;
    }
    SetAsFloat(v.AsFloat());
}

void TField::Clear() {
    // The old number or text stays in the other members; the readings here look at the kind first,
    // so it is not seen.
    EditableData().kind = Kind::Null;
}

} // namespace vazod::db
