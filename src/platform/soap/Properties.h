#pragma once
// Storage of data-class properties and the builder of their descriptions.
//
// A property is a public member that reads like the service's element:
//     mdfe.Chave.Set("3526...");  mdfe.Chave();  mdfe.Chave.Specified();
// Optional elements carry a "specified" flag that the setter raises; the serializer
// writes them only when it is raised. Required elements are always written.
// Child objects and the objects of object arrays are owned by the data object. A
// setter does not free what it replaces: it hands it back to the caller.

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "soap/Remotable.h"
#include "soap/TypeInfo.h"

namespace vazod::soap {

enum class Presence { Required, Optional };

class SpecifiedFlag {
  public:
    bool *Flag() { return &specified_; }

  protected:
    bool specified_ = false;
};

// A text, number, boolean, enumeration or array of plain values.
template <class T, Presence P = Presence::Optional> class Field : public SpecifiedFlag {
  public:
    using ValueType = T;
    static constexpr Presence presence = P;
    const T &operator()() const { return value_; }
    void Set(T value) {
        value_ = std::move(value);
        specified_ = true;
    }
    bool Specified() const requires(P == Presence::Optional) { return specified_; }
    T &Storage() { return value_; }

  private:
    T value_{};
};
template <class T> using Optional = Field<T, Presence::Optional>;
template <class T> using Required = Field<T, Presence::Required>;

// An owned child object (a data object, a date-time or a decimal).
class ChildBase : public SpecifiedFlag {
  public:
    TRemotable *Object() const { return object_.get(); }
    // Takes the object; the one it replaces goes back to the caller.
    std::unique_ptr<TRemotable> Adopt(std::unique_ptr<TRemotable> object) {
        specified_ = true;
        return std::exchange(object_, std::move(object));
    }
    void Free() { object_.reset(); }

  protected:
    std::unique_ptr<TRemotable> object_;
};

template <class C, Presence P = Presence::Optional> class Child : public ChildBase {
  public:
    using ValueType = C;
    static constexpr Presence presence = P;
    C *operator()() const { return static_cast<C *>(object_.get()); }
    std::unique_ptr<C> Set(std::unique_ptr<C> object) {
        return std::unique_ptr<C>(static_cast<C *>(Adopt(std::move(object)).release()));
    }
    bool Specified() const requires(P == Presence::Optional) { return specified_; }
};

// An owned array of objects.
class ChildrenBase : public SpecifiedFlag {
  public:
    std::size_t Count() const { return items_.size(); }
    TRemotable *At(std::size_t i) const { return items_[i].get(); }
    void Append(std::unique_ptr<TRemotable> item) {
        specified_ = true;
        items_.push_back(std::move(item));
    }
    // Frees each element, then clears the array.
    void Free() {
        for (auto &item : items_)
            item.reset();
        items_.clear();
    }

  protected:
    std::vector<std::unique_ptr<TRemotable>> items_;
};

template <class C, Presence P = Presence::Optional> class Children : public ChildrenBase {
  public:
    using ValueType = C;
    static constexpr Presence presence = P;
    C *operator[](std::size_t i) const { return static_cast<C *>(items_[i].get()); }
    void Add(std::unique_ptr<C> item) { Append(std::move(item)); }
    // Takes the new elements; the ones they replace go back to the caller.
    std::vector<std::unique_ptr<C>> Set(std::vector<std::unique_ptr<C>> items) {
        std::vector<std::unique_ptr<C>> previous;
        for (auto &item : items_)
            previous.emplace_back(static_cast<C *>(item.release()));
        items_.clear();
        for (auto &item : items)
            items_.emplace_back(std::move(item));
        specified_ = true;
        return previous;
    }
    bool Specified() const requires(P == Presence::Optional) { return specified_; }
};

// The base of a data class Self deriving from Base (TRemotable, TSOAPHeader or the
// class of its XML base type); Self defines StaticClass().
template <class Self, class Base> class Remotable : public Base {
  public:
    const ClassInfo &Class() const override { return Self::StaticClass(); }
};

// Enumerations declare their description by specialising this.
template <class E> struct EnumTraits;

namespace detail {

template <class T> struct IsChild : std::false_type {};
template <class C, Presence P> struct IsChild<Child<C, P>> : std::true_type {};
template <class T> struct IsChildren : std::false_type {};
template <class C, Presence P> struct IsChildren<Children<C, P>> : std::true_type {};

template <class V> ValueType PlainType(const ArrayInfo *array) {
    if constexpr (std::is_same_v<V, QString>)
        return {Kind::Text};
    else if constexpr (std::is_same_v<V, qint32>)
        return {Kind::Int32};
    else if constexpr (std::is_same_v<V, qint64>)
        return {Kind::Int64};
    else if constexpr (std::is_same_v<V, double>)
        return {Kind::Double};
    else if constexpr (std::is_same_v<V, bool>)
        return {Kind::Boolean};
    else if constexpr (std::is_enum_v<V>)
        return {Kind::Enum, nullptr, &EnumTraits<V>::Info()};
    else
        return {Kind::Array, nullptr, nullptr, array};
}

template <class V> ValueRef PlainRef(V &value) {
    if constexpr (std::is_enum_v<V>) {
        V *p = &value;
        return EnumRef{&EnumTraits<V>::Info(), [p] { return static_cast<int>(*p); },
                       [p](int v) { *p = static_cast<V>(v); }};
    } else {
        return &value;
    }
}

} // namespace detail

// The description of property `name`, stored in member `member` of class C.
// Arrays name their array type.
template <class C, class S>
PropertyInfo Prop(const char *name, S C::*member, const ArrayInfo *array = nullptr) {
    PropertyInfo info;
    info.name = QString::fromUtf8(name);
    info.optional = S::presence == Presence::Optional;
    info.specified = [member](TRemotable &o) { return (static_cast<C &>(o).*member).Flag(); };
    using V = typename S::ValueType;
    if constexpr (detail::IsChild<S>::value) {
        info.type = {Kind::Object, &V::StaticClass};
        info.ref = [member](TRemotable &o) -> ValueRef { return &(static_cast<C &>(o).*member); };
    } else if constexpr (detail::IsChildren<S>::value) {
        info.type = {Kind::Array, nullptr, nullptr, array};
        info.ref = [member](TRemotable &o) -> ValueRef { return &(static_cast<C &>(o).*member); };
    } else {
        info.type = detail::PlainType<V>(array);
        info.ref = [member](TRemotable &o) {
            return detail::PlainRef<V>((static_cast<C &>(o).*member).Storage());
        };
    }
    return info;
}

// The description of data class C derived from Base (TRemotable or another data class).
template <class C, class Base>
ClassInfo DescribeClass(const char *name, std::vector<PropertyInfo> properties) {
    ClassInfo info;
    info.name = QString::fromUtf8(name);
    if constexpr (!std::is_same_v<Base, TRemotable> && !std::is_same_v<Base, TSOAPHeader>)
        info.base = &Base::StaticClass();
    info.create = [] { return std::unique_ptr<TRemotable>(new C); };
    info.properties = std::move(properties);
    return info;
}

} // namespace vazod::soap
