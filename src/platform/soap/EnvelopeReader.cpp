// Reads envelopes with QXmlStreamReader, which decodes the encoding the document
// declares. Elements are matched by local name, so a service that qualifies its
// elements differently from what this side writes is still read.

#include <QXmlStreamReader>

#include "soap/Envelope.h"
#include "soap/SoapError.h"
#include "soap/TypeRegistry.h"
#include "soap/XmlNames.h"

namespace vazod::soap {

namespace {

// Reads the envelope in one forward pass. Each method that reads an element is entered with the
// stream on its start tag and must leave it on the matching end tag, by reading its text, looping
// NextChild to false or skipping it. A branch that returns early without doing so would make the
// caller's loop take inner elements for siblings.
class EnvelopeReader {
  public:
    EnvelopeReader(const InterfaceEntry &intf, const QString &operation, Direction direction,
                   const QByteArray &bytes)
        : intf_(intf), operation_(operation), request_(direction == Direction::Request),
          rpc_(intf.style == Style::Rpc), in_(bytes) {}

    Message Read(const std::vector<PartSpec> &parts) {
        Message message;
        if (!NextChild() || in_.name() != u"Envelope" || in_.namespaceUri() != xml::EnvelopeNs)
            Fail(QStringLiteral("o documento não é um envelope SOAP 1.1"));
        while (NextChild()) {
            if (in_.name() == u"Header")
                ReadHeaders(message);
            else if (in_.name() == u"Body")
                ReadBody(message, parts);
            else
                in_.skipCurrentElement();
        }
        if (in_.hasError()) Fail(in_.errorString());
        return message;
    }

  private:
    [[noreturn]] void Fail(const QString &why) {
        throw ESOAPError(QStringLiteral("Envelope inválido (linha %1): %2.")
                             .arg(in_.lineNumber())
                             .arg(why)
                             .toStdString());
    }

    // Moves to the next child element of the current one; false at its end.
    bool NextChild() {
        // readNextStartElement returns false both at the parent's end tag and on a parse error, so
        // the error has to be told apart here. This also catches errors met in skipCurrentElement,
        // which reports none itself.
        if (!in_.readNextStartElement()) {
            if (in_.hasError()) Fail(in_.errorString());
            return false;
        }
        return true;
    }

    // Text inside nested elements is joined in instead of being an error: <a>x<b>y</b></a> gives
    // "xy".
    QString ReadText() {
        QString text = in_.readElementText(QXmlStreamReader::IncludeChildElements);
        if (in_.hasError()) Fail(in_.errorString());
        return text;
    }

    bool IsNil() const {
        return in_.attributes().value(xml::InstanceNs, QStringLiteral("nil")) == u"true";
    }

    void ReadHeaders(Message &message) {
        while (NextChild()) {
            const HeaderEntry *entry = FindHeader(in_.name().toString());
            if (!entry) {
                // An unregistered header stops the reading only when the sender demands that it be
                // understood; otherwise it is skipped.
                if (in_.attributes().value(xml::EnvelopeNs, QStringLiteral("mustUnderstand")) ==
                    u"1")
                    Fail(QStringLiteral("cabeçalho %1 não registrado").arg(in_.name()));
                in_.skipCurrentElement();
                continue;
            }
            std::unique_ptr<TRemotable> object = entry->cls->create();
            ReadObject(*object);
            // The downcast is unchecked, so a class registered as a header must derive from
            // TSOAPHeader. The message takes over ownership.
            message.AddHeader(
                std::unique_ptr<TSOAPHeader>(static_cast<TSOAPHeader *>(object.release())));
        }
    }

    const HeaderEntry *FindHeader(const QString &name) const {
        for (const HeaderEntry *h : intf_.Headers(operation_, request_))
            if (h->xmlName == name) return h;
        return nullptr;
    }

    void ReadBody(Message &message, const std::vector<PartSpec> &parts) {
        if (!NextChild()) Fail(QStringLiteral("corpo vazio"));
        // Tested before the wrapper name, since a fault stands in the wrapper's place. ReadFault
        // does not return.
        if (in_.name() == u"Fault" && in_.namespaceUri() == xml::EnvelopeNs) ReadFault();
        // For an operation Consultar the request must hold Consultar and the response
        // ConsultarResponse.
        const QString wrapper = request_ ? operation_ : operation_ + QStringLiteral("Response");
        if (in_.name() != wrapper)
            Fail(QStringLiteral("esperado %1, encontrado %2").arg(wrapper, in_.name()));
        while (NextChild()) {
            const QString name = in_.name().toString();
            auto spec = std::find_if(parts.begin(), parts.end(),
                                     [&](const PartSpec &p) { return p.name == name; });
            // Parts nobody asked for are skipped, and expected parts that do not come are simply
            // absent from the message; neither is an error.
            if (spec == parts.end()) {
                in_.skipCurrentElement();
                continue;
            }
            // A repeated part is an array without item name: its items append.
            Part *part = message.Find(name);
            // The part is created at its first occurrence. If one that is not an array repeats,
            // the later value replaces the earlier.
            if (!part) part = &message.Add(name, spec->type);
            const QString itemName =
                spec->type.array ? RemTypeRegistry().ItemName(*spec->type.array) : QString();
            ReadValue(spec->type, part->Ref(), itemName);
        }
        // Runs past whatever follows the wrapper, so that Read's loop resumes at the end of Body.
        while (NextChild())
            in_.skipCurrentElement();
    }

    // Other children, such as detail, are skipped; a missing code or text stays empty in the
    // exception.
    [[noreturn]] void ReadFault() {
        QString code, text;
        while (NextChild()) {
            if (in_.name() == u"faultcode")
                code = ReadText();
            else if (in_.name() == u"faultstring")
                text = ReadText();
            else
                in_.skipCurrentElement();
        }
        throw ERemotableException(code, text);
    }

    // The value of the current element into `ref`.
    void ReadValue(const ValueType &type, ValueRef ref, const QString &itemName) {
        // Copied because in_.name() is a view into the reader that does not outlast the next read,
        // while the conversions take the name after the text has been read.
        const QString element = in_.name().toString();
        std::visit(
            [&](auto &&v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, EnumRef>) {
                    v.set(xml::XSToEnum(*v.info, ReadText(), element));
                } else if constexpr (std::is_same_v<V, ChildBase *>) {
                    // A nil element clears the child and still has to be consumed.
                    if (IsNil()) {
                        v->Adopt(nullptr);
                        in_.skipCurrentElement();
                    } else {
                        v->Adopt(ReadNewObject(type.cls()));
                    }
                } else if constexpr (std::is_same_v<V, QStringList *> ||
                                     std::is_same_v<V, std::vector<qint32> *> ||
                                     std::is_same_v<V, std::vector<qint64> *> ||
                                     std::is_same_v<V, ChildrenBase *>) {
                    const ValueType &item = type.array->item;
                    // Without an item name the current element is itself one item, and the
                    // caller's loop brings the next. With one, it is a wrapper whose children are
                    // all taken as items, whatever they are called. So <N>1</N><N>2</N> in the
                    // first form and <N><int>1</int><int>2</int></N> in the second both give 1, 2.
                    if (xml::ArrayItemName(itemName, rpc_).isEmpty()) {
                        ReadItem(item, *v);
                        return;
                    }
                    while (NextChild())
                        ReadItem(item, *v);
                } else {
                    *v = ReadScalar<std::remove_pointer_t<V>>(element);
                }
            },
            ref);
    }

    // T comes from the storage that the ValueRef points to. Whatever is not listed is read as a
    // boolean, so a new scalar type needs its own branch.
    template <class T> T ReadScalar(const QString &element) {
        const QString text = ReadText();
        if constexpr (std::is_same_v<T, QString>)
            return text;
        else if constexpr (std::is_same_v<T, qint32>)
            return xml::XSToInt32(text, element);
        else if constexpr (std::is_same_v<T, qint64>)
            return xml::XSToInt64(text, element);
        else if constexpr (std::is_same_v<T, double>)
            return xml::XSToDouble(text, element);
        else
            return xml::XSToBoolean(text, element);
    }

    void ReadItem(const ValueType &, QStringList &items) { items.append(ReadText()); }
    void ReadItem(const ValueType &, std::vector<qint32> &items) {
        items.push_back(ReadScalar<qint32>(in_.name().toString()));
    }
    void ReadItem(const ValueType &, std::vector<qint64> &items) {
        items.push_back(ReadScalar<qint64>(in_.name().toString()));
    }
    void ReadItem(const ValueType &item, ChildrenBase &items) {
        // A nil item is kept as a null entry, so the items after it keep their positions.
        if (IsNil()) {
            items.Append(nullptr);
            in_.skipCurrentElement();
            return;
        }
        items.Append(ReadNewObject(item.cls()));
    }

    std::unique_ptr<TRemotable> ReadNewObject(const ClassInfo &cls) {
        std::unique_ptr<TRemotable> object = cls.create();
        ReadObject(*object);
        return object;
    }

    // The children of the current element into the properties of `object`.
    void ReadObject(TRemotable &object) {
        // These classes hold a single value written as text, so they parse it themselves and have
        // no child elements to match with properties.
        if (auto *xs = dynamic_cast<TRemotableXS *>(&object)) {
            xs->XSToNative(ReadText());
            return;
        }
        while (NextChild()) {
            const ClassInfo *owner = nullptr;
            const PropertyInfo *prop = FindProperty(object.Class(), in_.name().toString(), owner);
            // Unknown elements are skipped. A known one is marked as specified before its value is
            // read, so a nil element also counts as present, and the writer will not leave out
            // that optional property.
            if (!prop) {
                in_.skipCurrentElement();
                continue;
            }
            *prop->specified(object) = true;
            ReadValue(prop->type, prop->ref(object), RemTypeRegistry().ItemName(*owner, *prop));
        }
    }

    static const PropertyInfo *FindProperty(const ClassInfo &cls, const QString &element,
                                            const ClassInfo *&owner) {
        const TypeRegistry &types = RemTypeRegistry();
        // Goes from the object's class up to its bases, so a derived property wins over a base one
        // with the same external name. The declaring class goes back in `owner`, because item
        // names are looked up by that class and not by the object's.
        for (const ClassInfo *c = &cls; c; c = c->base)
            for (const PropertyInfo &p : c->properties)
                if (types.ExternalName(*c, p.name) == element) {
                    owner = c;
                    return &p;
                }
        return nullptr;
    }

    const InterfaceEntry &intf_;
    QString operation_;
    bool request_;
    bool rpc_;
    QXmlStreamReader in_;
};

} // namespace

Message ReadEnvelope(const InterfaceEntry &intf, const QString &operation, Direction direction,
                     const QByteArray &envelope, const std::vector<PartSpec> &parts) {
    return EnvelopeReader(intf, operation, direction, envelope).Read(parts);
}

} // namespace vazod::soap
