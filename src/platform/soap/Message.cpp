#include "soap/Message.h"

namespace vazod::soap {

namespace {

PartStorage EmptyStorage(const ValueType &type) {
    switch (type.kind) {
    case Kind::Text: return QString();
    case Kind::Int32:
    case Kind::Enum: return qint32(0);
    case Kind::Int64: return qint64(0);
    case Kind::Double: return 0.0;
    case Kind::Boolean: return false;
    case Kind::Object: return ChildBase();
    case Kind::Array: break;
    }
    switch (type.array->item.kind) {
    case Kind::Text: return QStringList();
    case Kind::Int32: return std::vector<qint32>();
    case Kind::Int64: return std::vector<qint64>();
    default: return ChildrenBase();
    }
}

} // namespace

ValueRef Part::Ref() {
    if (type.kind == Kind::Enum) {
        qint32 *ordinal = &std::get<qint32>(storage);
        return EnumRef{type.enumeration, [ordinal] { return int(*ordinal); },
                       [ordinal](int v) { *ordinal = v; }};
    }
    return std::visit([](auto &value) -> ValueRef { return &value; }, storage);
}

TRemotable *Part::Object() const {
    const auto *child = std::get_if<ChildBase>(&storage);
    return child ? child->Object() : nullptr;
}

QString Part::Text() const {
    const auto *text = std::get_if<QString>(&storage);
    return text ? *text : QString();
}

Part &Message::Add(const QString &name, const ValueType &type) {
    parts_.push_back(Part{name, type, EmptyStorage(type)});
    return parts_.back();
}

void Message::AddText(const QString &name, const QString &text) {
    Add(name, {Kind::Text}).storage = text;
}

void Message::AddObject(const QString &name, std::unique_ptr<TRemotable> object) {
    // Writing takes the class from the object; only reading needs the part's class.
    Part &part = Add(name, {Kind::Object});
    std::get<ChildBase>(part.storage).Adopt(std::move(object));
}

void Message::AddObjects(const QString &name, const ArrayInfo &array,
                         std::vector<std::unique_ptr<TRemotable>> items) {
    Part &part = Add(name, {Kind::Array, nullptr, nullptr, &array});
    for (auto &item : items)
        std::get<ChildrenBase>(part.storage).Append(std::move(item));
}

Part *Message::Find(const QString &name) {
    for (auto &p : parts_)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace vazod::soap
