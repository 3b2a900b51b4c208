#include "soap/TypeRegistry.h"

#include <algorithm>

#include "soap/ExternalText.h"
#include "soap/InvokeRegistry.h"

namespace vazod::soap {

namespace {

void ReadNameText(const QString &text, PropertyNameEntry &entry) {
    if (IsExternalOptionText(text))
        entry.itemName = ExternalTextValue(text, QStringLiteral("ArrayItemName"));
    else
        entry.externalName = text;
}

} // namespace

TypeRegistry::~TypeRegistry() {
    NoteRegistryTornDown();
}

void TypeRegistry::RegisterExternalPropName(const void *owner, const ClassInfo &cls,
                                            const QString &property, const QString &text) {
    PropertyNameEntry entry{owner, &cls, nullptr, property, {}, {}};
    ReadNameText(text, entry);
    properties_.push_back(std::move(entry));
}

void TypeRegistry::RegisterArrayItemName(const void *owner, const ArrayInfo &array,
                                         const QString &text) {
    PropertyNameEntry entry{owner, nullptr, &array, {}, {}, {}};
    ReadNameText(text, entry);
    properties_.push_back(std::move(entry));
}

void TypeRegistry::RemoveOwner(const void *owner) {
    std::erase_if(types_, [owner](const TypeEntry &e) { return e.owner == owner; });
    std::erase_if(properties_, [owner](const PropertyNameEntry &e) { return e.owner == owner; });
}

const TypeEntry *TypeRegistry::Find(TypeRef type) const {
    for (const auto &e : types_)
        if (e.type == type) return &e;
    return nullptr;
}

const PropertyNameEntry *TypeRegistry::FindProperty(const ClassInfo &cls,
                                                    const QString &property) const {
    for (const auto &e : properties_)
        if (e.cls == &cls && e.property == property) return &e;
    return nullptr;
}

QString TypeRegistry::ExternalName(const ClassInfo &cls, const QString &property) const {
    const PropertyNameEntry *e = FindProperty(cls, property);
    return e && !e->externalName.isEmpty() ? e->externalName : property;
}

QString TypeRegistry::ItemName(const ClassInfo &cls, const PropertyInfo &property) const {
    const PropertyNameEntry *e = FindProperty(cls, property.name);
    if (e && !e->itemName.isEmpty()) return e->itemName;
    return property.type.array ? ItemName(*property.type.array) : QString();
}

QString TypeRegistry::ItemName(const ArrayInfo &array) const {
    for (const auto &e : properties_)
        if (e.array == &array && !e.itemName.isEmpty()) return e.itemName;
    return {};
}

TypeRegistry &RemTypeRegistry() {
    static TypeRegistry registry;
    return registry;
}

} // namespace vazod::soap
