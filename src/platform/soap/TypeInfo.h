#pragma once
// Run-time description of the values that travel in SOAP messages: what kind a
// property or a message part holds, the data classes with their properties in
// declaration order, enumerations with their XML values and array types with the
// kind of their items. The registries give these descriptions their XML names;
// the serializer walks them.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace vazod::soap {

class TRemotable;
class ChildBase;
class ChildrenBase;
struct ClassInfo;
struct EnumInfo;
struct ArrayInfo;

enum class Kind { Text, Int32, Int64, Double, Boolean, Enum, Object, Array };

// What a property, an array item or a message part holds. Classes are reached
// through a function so that tables can name a class before its description exists.
struct ValueType {
    Kind kind = Kind::Text;
    const ClassInfo &(*cls)() = nullptr;   // Kind::Object
    const EnumInfo *enumeration = nullptr; // Kind::Enum
    const ArrayInfo *array = nullptr;      // Kind::Array
};

// An enumeration: its value names, in ordinal order, are its XML values.
struct EnumInfo {
    QString name;
    QStringList values;
};

// A dynamic array type. Items are texts, integers or objects (owned by the array).
struct ArrayInfo {
    QString name;
    ValueType item;
};

// A named simple type: a text or number type of the schema under its own name.
struct SimpleTypeInfo {
    QString name;
    Kind kind = Kind::Text;
};

// Where an enumeration property keeps its value, read and written as an ordinal.
struct EnumRef {
    const EnumInfo *info;
    std::function<int()> get;
    std::function<void(int)> set;
};

// The storage of one property or part, as the serializer reaches it.
using ValueRef =
    std::variant<QString *, qint32 *, qint64 *, double *, bool *, EnumRef, ChildBase *,
                 QStringList *, std::vector<qint32> *, std::vector<qint64> *, ChildrenBase *>;

struct PropertyInfo {
    QString name;
    ValueType type;
    bool optional = true;
    std::function<ValueRef(TRemotable &)> ref;
    // The companion "specified" flag; every storage keeps one, only optional
    // properties consult it.
    std::function<bool *(TRemotable &)> specified;
};

// A data class: its own properties (the base class's come first on the wire).
struct ClassInfo {
    QString name;
    const ClassInfo *base = nullptr;
    std::function<std::unique_ptr<TRemotable>()> create;
    std::vector<PropertyInfo> properties;
};

// The array type of plain texts, 32- and 64-bit integers (their XML names are
// registered per binding).
const ArrayInfo &Array_Of_string();
const ArrayInfo &Array_Of_int();

} // namespace vazod::soap
