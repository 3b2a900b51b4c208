#pragma once
// The process-wide registry of remotable types: data classes with their XML name,
// external name and namespace; enumerations, array types (with the name of their
// items) and named simple types with their XML name and namespace; and the external
// names of properties (their element name, or the name of an array's items).
// Lookups answer with the first registration; a binding registered twice keeps both.

#include <QString>
#include <variant>
#include <vector>

#include "soap/TypeInfo.h"

namespace vazod::soap {

using TypeRef =
    std::variant<const ClassInfo *, const EnumInfo *, const ArrayInfo *, const SimpleTypeInfo *>;

struct TypeEntry {
    const void *owner = nullptr;
    TypeRef type;
    QString xmlName;
    QString nameSpace;
    QString externalName; // classes: the schema's type name
};

struct PropertyNameEntry {
    const void *owner = nullptr;
    const ClassInfo *cls = nullptr;   // a property of a class,
    const ArrayInfo *array = nullptr; // or the items of an array type
    QString property;
    QString externalName; // empty: the property's own name
    QString itemName;
};

class TypeRegistry {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry &) = delete;
    TypeRegistry &operator=(const TypeRegistry &) = delete;
    ~TypeRegistry();
    void RegisterType(TypeEntry entry) { types_.push_back(std::move(entry)); }
    // `text` is a plain element name or a bracketed [ArrayItemName="X"].
    void RegisterExternalPropName(const void *owner, const ClassInfo &cls, const QString &property,
                                  const QString &text);
    // The name of the items of array type `array`, as [ArrayItemName="X"].
    void RegisterArrayItemName(const void *owner, const ArrayInfo &array, const QString &text);
    void RemoveOwner(const void *owner);

    const TypeEntry *Find(TypeRef type) const;
    const std::vector<TypeEntry> &Types() const { return types_; }
    // The element name of a property on the wire.
    QString ExternalName(const ClassInfo &cls, const QString &property) const;
    // The element name of the items of a property's array; empty: items are written
    // as repeated elements named after the property.
    QString ItemName(const ClassInfo &cls, const PropertyInfo &property) const;
    QString ItemName(const ArrayInfo &array) const;

  private:
    const PropertyNameEntry *FindProperty(const ClassInfo &cls, const QString &property) const;

    std::vector<TypeEntry> types_;
    std::vector<PropertyNameEntry> properties_;
};

TypeRegistry &RemTypeRegistry();

} // namespace vazod::soap
