#pragma once
// The parts of one message (the parameters of a request or the result of a
// response) and its header objects. A message owns the objects in its parts and its
// headers.

#include <memory>
#include <variant>
#include <vector>

#include "soap/Properties.h"
#include "soap/Remotable.h"

namespace vazod::soap {

using PartStorage = std::variant<QString, qint32, qint64, double, bool, ChildBase, QStringList,
                                 std::vector<qint32>, std::vector<qint64>, ChildrenBase>;

// One part; an enumeration keeps its ordinal in the qint32.
struct Part {
    QString name;
    ValueType type;
    PartStorage storage;
    ValueRef Ref();
    // The part's object, or null when the part holds no object.
    TRemotable *Object() const;
    // The part's text ("" when it holds none).
    QString Text() const;
};

class Message {
  public:
    // A part of that type with an empty value.
    Part &Add(const QString &name, const ValueType &type);
    void AddText(const QString &name, const QString &text);
    void AddObject(const QString &name, std::unique_ptr<TRemotable> object);
    void AddObjects(const QString &name, const ArrayInfo &array,
                    std::vector<std::unique_ptr<TRemotable>> items);

    std::vector<Part> &Parts() { return parts_; }
    const std::vector<Part> &Parts() const { return parts_; }
    // The first part of that name, or null.
    Part *Find(const QString &name);
    template <class C> C *Object(const QString &name) {
        Part *p = Find(name);
        return p ? dynamic_cast<C *>(p->Object()) : nullptr;
    }

    void AddHeader(std::unique_ptr<TSOAPHeader> header) { headers_.push_back(std::move(header)); }
    const std::vector<std::unique_ptr<TSOAPHeader>> &Headers() const { return headers_; }
    template <class C> C *Header() const {
        for (const auto &h : headers_)
            if (auto *c = dynamic_cast<C *>(h.get())) return c;
        return nullptr;
    }

  private:
    std::vector<Part> parts_;
    std::vector<std::unique_ptr<TSOAPHeader>> headers_;
};

} // namespace vazod::soap
