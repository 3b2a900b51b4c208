#include "core/Variant.h"

#include <cmath>

#include "core/Exceptions.h"
#include "core/FormatFloat.h"
#include "core/Text.h"

namespace vazod::core {

const char *VarTypeName(VarType t) {
    switch (t) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::SmallInt: return "SmallInt";
    case VarType::Integer: return "Integer";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::OleStr: return "OleStr";
    case VarType::Boolean: return "Boolean";
    case VarType::ShortInt: return "ShortInt";
    case VarType::Byte: return "Byte";
    case VarType::Word: return "Word";
    case VarType::LongWord: return "LongWord";
    case VarType::Int64: return "Int64";
    case VarType::UInt64: return "UInt64";
    case VarType::String: return "String";
    case VarType::UString: return "UString";
    case VarType::Array: return "Array";
    }
    return "?";
}

Variant Variant::Null() {
    return Variant(VarType::Null, std::monostate{});
}
Variant Variant::FromSmallInt(int16_t v) {
    return Variant(VarType::SmallInt, int64_t{v});
}
Variant Variant::FromInteger(int32_t v) {
    return Variant(VarType::Integer, int64_t{v});
}
Variant Variant::FromSingle(float v) {
    return Variant(VarType::Single, double{v});
}
Variant Variant::FromDouble(double v) {
    return Variant(VarType::Double, v);
}
Variant Variant::FromCurrency(double v) {
    return Variant(VarType::Currency, std::llround(v * 10000.0) / 10000.0);
}
Variant Variant::FromDate(TDateTime v) {
    return Variant(VarType::Date, v);
}
Variant Variant::FromOleStr(std::string v) {
    return Variant(VarType::OleStr, std::move(v));
}
Variant Variant::FromBoolean(bool v) {
    return Variant(VarType::Boolean, int64_t{v ? 1 : 0});
}
Variant Variant::FromShortInt(int8_t v) {
    return Variant(VarType::ShortInt, int64_t{v});
}
Variant Variant::FromByte(uint8_t v) {
    return Variant(VarType::Byte, int64_t{v});
}
Variant Variant::FromWord(uint16_t v) {
    return Variant(VarType::Word, int64_t{v});
}
Variant Variant::FromLongWord(uint32_t v) {
    return Variant(VarType::LongWord, int64_t{v});
}
Variant Variant::FromInt64(int64_t v) {
    return Variant(VarType::Int64, v);
}
Variant Variant::FromUInt64(uint64_t v) {
    return Variant(VarType::UInt64, v);
}
Variant Variant::FromString(std::string v) {
    return Variant(VarType::String, std::move(v));
}
Variant Variant::FromUString(std::string v) {
    return Variant(VarType::UString, std::move(v));
}
Variant Variant::FromArray(std::vector<Variant> items) {
    return Variant(VarType::Array, std::move(items));
}

bool Variant::IsText() const {
    return type_ == VarType::String || type_ == VarType::UString || type_ == VarType::OleStr;
}

bool Variant::IsNumber() const {
    return std::holds_alternative<int64_t>(v_) || std::holds_alternative<uint64_t>(v_) ||
           (std::holds_alternative<double>(v_) && type_ != VarType::Date);
}

std::string Variant::AsString(const FormatSettings &fs) const {
    switch (type_) {
    case VarType::Empty:
    case VarType::Null: return "";
    case VarType::Boolean: return std::get<int64_t>(v_) ? "True" : "False";
    case VarType::Date: return DateTimeToStr(std::get<double>(v_), fs);
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return FloatToStr(std::get<double>(v_), fs);
    case VarType::UInt64: return std::to_string(std::get<uint64_t>(v_));
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr: return std::get<std::string>(v_);
    case VarType::Array:
        throw EConvertError("Could not convert variant of type (Array) into type (String)");
    default: return std::to_string(std::get<int64_t>(v_));
    }
}

int64_t Variant::AsInt64(const FormatSettings &fs) const {
    switch (type_) {
    case VarType::Empty: return 0;
    case VarType::Null:
        throw EConvertError("Could not convert variant of type (Null) into type (Integer)");
    case VarType::Array:
        throw EConvertError("Could not convert variant of type (Array) into type (Integer)");
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return std::llround(std::get<double>(v_));
    case VarType::UInt64: return static_cast<int64_t>(std::get<uint64_t>(v_));
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr: {
        const std::string &s = std::get<std::string>(v_);
        double d = 0;
        if (TryStrToFloat(s, d, fs) && std::floor(d) != d) return std::llround(d);
        return StrToInt64(s);
    }
    default: return std::get<int64_t>(v_);
    }
}

int32_t Variant::AsInteger(const FormatSettings &fs) const {
    if (IsText()) return StrToInt(std::get<std::string>(v_));
    return static_cast<int32_t>(AsInt64(fs));
}

double Variant::AsFloat(const FormatSettings &fs) const {
    switch (type_) {
    case VarType::Empty: return 0;
    case VarType::Null:
        throw EConvertError("Could not convert variant of type (Null) into type (Double)");
    case VarType::Array:
        throw EConvertError("Could not convert variant of type (Array) into type (Double)");
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return std::get<double>(v_);
    case VarType::UInt64: return static_cast<double>(std::get<uint64_t>(v_));
    case VarType::String:
    case VarType::UString:
    case VarType::OleStr: return StrToFloat(std::get<std::string>(v_), fs);
    default: return static_cast<double>(std::get<int64_t>(v_));
    }
}

TDateTime Variant::AsDateTime(const FormatSettings &fs) const {
    if (IsText()) return StrToDateTime(std::get<std::string>(v_), fs);
    return AsFloat(fs);
}

bool Variant::AsBoolean() const {
    if (type_ == VarType::Boolean) return std::get<int64_t>(v_) != 0;
    if (IsText()) {
        const std::string s = UpperCase(std::get<std::string>(v_));
        if (s == "TRUE") return true;
        if (s == "FALSE") return false;
        throw EConvertError("Could not convert variant of type (String) into type (Boolean)");
    }
    return AsFloat() != 0;
}

bool Variant::operator==(const Variant &other) const {
    return type_ == other.type_ && v_ == other.v_;
}

} // namespace vazod::core
