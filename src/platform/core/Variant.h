#pragma once
// A value that is null or one of the host system's value kinds. The kind is kept
// exactly, so callers can refuse the kinds they do not take (a 64-bit integer, a
// boolean, an array, ...), and conversions follow the library's format settings.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/DateTime.h"

namespace vazod::core {

enum class VarType {
    Empty,    // unassigned
    Null,     // no value (no row found)
    SmallInt, // 16-bit signed
    Integer,  // 32-bit signed
    Single,   // single-precision float
    Double,   // double-precision float
    Currency, // fixed point, 4 decimals
    Date,     // TDateTime
    OleStr,   // OLE wide string
    Boolean,
    ShortInt, // 8-bit signed
    Byte,     // 8-bit unsigned
    Word,     // 16-bit unsigned
    LongWord, // 32-bit unsigned
    Int64,
    UInt64,
    String,  // 8-bit text
    UString, // Unicode text
    Array,
};

const char *VarTypeName(VarType t);

class Variant {
  public:
    Variant() = default; // Empty
    static Variant Null();
    static Variant FromSmallInt(int16_t v);
    static Variant FromInteger(int32_t v);
    static Variant FromSingle(float v);
    static Variant FromDouble(double v);
    static Variant FromCurrency(double v); // rounded to 4 decimals
    static Variant FromDate(TDateTime v);
    static Variant FromOleStr(std::string utf8);
    static Variant FromBoolean(bool v);
    static Variant FromShortInt(int8_t v);
    static Variant FromByte(uint8_t v);
    static Variant FromWord(uint16_t v);
    static Variant FromLongWord(uint32_t v);
    static Variant FromInt64(int64_t v);
    static Variant FromUInt64(uint64_t v);
    static Variant FromString(std::string v);  // 8-bit text
    static Variant FromUString(std::string v); // Unicode text, held as UTF-8
    static Variant FromArray(std::vector<Variant> items);

    VarType Type() const { return type_; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNullOrEmpty() const { return IsNull() || IsEmpty(); }
    bool IsText() const;
    bool IsNumber() const;

    // Text by the library's format settings: integers in decimal digits, floats
    // in their shortest form with the decimal separator, dates in the short date
    // format (time appended when not midnight), booleans "True"/"False". Null and
    // Empty give "".
    std::string AsString(const FormatSettings &fs = LibrarySettings()) const;
    // EConvertError on text that is not a number, or on null/empty/array.
    int32_t AsInteger(const FormatSettings &fs = LibrarySettings()) const;
    int64_t AsInt64(const FormatSettings &fs = LibrarySettings()) const;
    double AsFloat(const FormatSettings &fs = LibrarySettings()) const;
    TDateTime AsDateTime(const FormatSettings &fs = LibrarySettings()) const;
    bool AsBoolean() const;

    bool operator==(const Variant &other) const;

  private:
    using Storage =
        std::variant<std::monostate, int64_t, uint64_t, double, std::string, std::vector<Variant>>;
    Variant(VarType t, Storage v) : type_(t), v_(std::move(v)) {}

    VarType type_ = VarType::Empty;
    Storage v_;
};

} // namespace vazod::core
