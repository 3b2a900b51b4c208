// Writes envelopes with QXmlStreamWriter into text, then encodes the text in the
// interface's registered encoding. Characters that encoding cannot hold are written
// as character references, so nothing is lost to a replacement character.

#include <QStringEncoder>
#include <QXmlStreamWriter>
#include <optional>

#include "soap/Envelope.h"
#include "soap/SoapError.h"
#include "soap/TypeRegistry.h"
#include "soap/XmlNames.h"

namespace vazod::soap {

namespace {

// The name used in xsi:type values; the registered external name goes before the XML name.
QString WireName(const TypeEntry &entry) {
    return entry.externalName.isEmpty() ? entry.xmlName : entry.externalName;
}

// Builds one envelope as text in text_ and encodes it at the end. RPC and Document style share the
// same path: under rpc_ elements inside the wrapper carry xsi:type and parts, properties and
// wrapped items have no namespace, while Document style qualifies them and writes no types.
// Attributes and local namespace declarations must be written straight after writeStartElement,
// before any text or child closes the start tag.
class EnvelopeWriter {
  public:
    EnvelopeWriter(const InterfaceEntry &intf, const QString &operation, Direction direction)
        : intf_(intf), operation_(operation), direction_(direction), rpc_(intf.style == Style::Rpc),
          out_(&text_) {
        encodingName_ = intf.encoding.isEmpty() ? QStringLiteral("UTF-8") : intf.encoding;
        // Checked on construction, so an unsupported encoding fails before anything is written,
        // and later code can dereference encoding_ freely.
        encoding_ = QStringConverter::encodingForName(encodingName_.toUtf8().constData());
        if (!encoding_)
            throw ESOAPError(
                QStringLiteral("Codificação %1 não suportada.").arg(encodingName_).toStdString());
    }

    QByteArray Write(const Message &message) {
        const OperationEntry *op = intf_.Operation(operation_);
        if (!op)
            throw ESOAPError(QStringLiteral("Operação %1 não registrada na interface %2.")
                                 .arg(operation_, intf_.name)
                                 .toStdString());
        // Written by hand so that the declaration names the registered encoding, the one Encode
        // will use; the stream itself only fills a QString.
        out_.writeProcessingInstruction(
            QStringLiteral("xml"),
            QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(encodingName_));
        // No element is open yet, so these declarations and those of DeclareBindingNamespaces wait
        // for the next start element and all land on Envelope. Moved after it, they would still be
        // valid, but before it is where prefixes become known for the Envelope tag itself.
        out_.writeNamespace(xml::EnvelopeNs, QStringLiteral("SOAP-ENV"));
        out_.writeNamespace(xml::SchemaNs, QStringLiteral("xsd"));
        out_.writeNamespace(xml::InstanceNs, QStringLiteral("xsi"));
        if (rpc_) out_.writeNamespace(xml::EncodingNs, QStringLiteral("SOAP-ENC"));
        DeclareBindingNamespaces();
        out_.writeStartElement(xml::EnvelopeNs, QStringLiteral("Envelope"));
        WriteHeaders(message);
        out_.writeStartElement(xml::EnvelopeNs, QStringLiteral("Body"));
        const bool request = direction_ == Direction::Request;
        out_.writeStartElement(intf_.nameSpace,
                               request ? operation_ : operation_ + QStringLiteral("Response"));
        if (rpc_)
            out_.writeAttribute(xml::EnvelopeNs, QStringLiteral("encodingStyle"), xml::EncodingNs);
        for (const Part &part : message.Parts()) {
            const ParamEntry *param = op->Param(part.name);
            // A parameter's own registered namespace goes before the interface's. Under RPC the
            // result is dropped below and the part stays unqualified.
            QString ns = param && !param->nameSpace.isEmpty() ? param->nameSpace : intf_.nameSpace;
            const QString itemName =
                part.type.array ? RemTypeRegistry().ItemName(*part.type.array) : QString();
            // Refs reach storage without const; writing only reads through them.
            WriteValue(rpc_ ? QString() : ns, part.name, part.type, const_cast<Part &>(part).Ref(),
                       itemName);
        }
        // Closes the wrapper, Body and Envelope, which are all still open here; text_ is complete
        // only after this.
        out_.writeEndDocument();
        return Encode();
    }

  private:
    // The namespaces of the interface and of the types its module registered, bound
    // once on the envelope rather than on every element.
    void DeclareBindingNamespaces() {
        // The interface comes first and so gets NS1 if it has a namespace. If a header then brings
        // a second namespace it becomes NS2, and a type that shares the interface's adds nothing.
        Bind(intf_.nameSpace);
        for (const HeaderEntry &h : intf_.headers)
            Bind(h.nameSpace);
        for (const TypeEntry &t : RemTypeRegistry().Types())
            if (t.owner == intf_.owner) Bind(t.nameSpace);
    }

    void Bind(const QString &nameSpace) {
        // An empty namespace needs no prefix, and binding the same one twice would declare it
        // twice on one element.
        if (nameSpace.isEmpty() || prefixes_.contains(nameSpace)) return;
        const QString prefix = QStringLiteral("NS%1").arg(prefixes_.size() + 1);
        prefixes_.insert(nameSpace, prefix);
        out_.writeNamespace(nameSpace, prefix);
    }

    // The prefix of a namespace for an xsi:type value; one not bound on the envelope
    // is bound on the current element only.
    QString PrefixFor(const QString &nameSpace) {
        if (auto it = prefixes_.constFind(nameSpace); it != prefixes_.cend()) return *it;
        // Not stored in prefixes_, because the declaration ends with the current element and a
        // later element could not use it. The counter keeps rising, so nested elements get L1, L2
        // and never reuse a prefix.
        const QString prefix = QStringLiteral("L%1").arg(++localPrefixes_);
        out_.writeNamespace(nameSpace, prefix);
        return prefix;
    }

    void WriteHeaders(const Message &message) {
        // The Header element is optional in SOAP, so a message without headers gets none.
        if (message.Headers().empty()) return;
        const bool request = direction_ == Direction::Request;
        out_.writeStartElement(xml::EnvelopeNs, QStringLiteral("Header"));
        for (const auto &header : message.Headers()) {
            // Looked up by class, operation and direction; the registration, not the object,
            // supplies the element's name and namespace.
            const HeaderEntry *entry = intf_.Header(header->Class(), operation_, request);
            if (!entry)
                throw ESOAPError(QStringLiteral("Cabeçalho %1 não registrado para %2.")
                                     .arg(header->Class().name, operation_)
                                     .toStdString());
            WriteObject(entry->nameSpace, entry->xmlName, *header);
        }
        out_.writeEndElement();
    }

    // One element (or, for an array without item name, one element per item).
    void WriteValue(const QString &ns, const QString &name, const ValueType &type, ValueRef ref,
                    const QString &itemName) {
        std::visit(
            [&](auto &&v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, EnumRef>) {
                    WriteEnum(ns, name, v);
                } else if constexpr (std::is_same_v<V, ChildBase *>) {
                    // A null child is written as an element with xsi:nil, not left out. Leaving
                    // out is decided earlier, in WriteProperties.
                    if (v->Object())
                        WriteObject(ns, name, *v->Object());
                    else
                        WriteNil(ns, name);
                } else if constexpr (std::is_same_v<V, QStringList *> ||
                                     std::is_same_v<V, std::vector<qint32> *> ||
                                     std::is_same_v<V, std::vector<qint64> *> ||
                                     std::is_same_v<V, ChildrenBase *>) {
                    WriteArray(ns, name, *type.array, *v, itemName);
                } else {
                    WriteScalar(ns, name, *v);
                }
            },
            ref);
    }

    template <class T> void WriteScalar(const QString &ns, const QString &name, const T &v) {
        out_.writeStartElement(ns, name);
        if constexpr (std::is_same_v<T, QString>) {
            if (rpc_) WriteTypeAttribute(xml::SchemaTypeName(Kind::Text));
            WriteText(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (rpc_) WriteTypeAttribute(xml::SchemaTypeName(Kind::Boolean));
            WriteText(xml::BooleanToXS(v));
        } else if constexpr (std::is_same_v<T, double>) {
            if (rpc_) WriteTypeAttribute(xml::SchemaTypeName(Kind::Double));
            WriteText(xml::DoubleToXS(v));
        } else {
            // What is left after text, boolean and double is taken as an integer of 32 or 64 bits.
            constexpr Kind kind = std::is_same_v<T, qint32> ? Kind::Int32 : Kind::Int64;
            if (rpc_) WriteTypeAttribute(xml::SchemaTypeName(kind));
            WriteText(QString::number(v));
        }
        out_.writeEndElement();
    }

    void WriteEnum(const QString &ns, const QString &name, const EnumRef &e) {
        out_.writeStartElement(ns, name);
        // The type is the enumeration's registered name, while the text is the value's name, not
        // its number.
        if (rpc_) WriteTypeAttribute(QualifiedTypeName(e.info));
        WriteText(e.info->values.value(e.get()));
        out_.writeEndElement();
    }

    template <class Items>
    void WriteArray(const QString &ns, const QString &name, const ArrayInfo &array,
                    const Items &items, const QString &itemName) {
        // Null for an array type that is not registered; the item namespace below then falls back
        // to the array element's own.
        const TypeEntry *entry = RemTypeRegistry().Find(&array);
        const QString item = xml::ArrayItemName(itemName, rpc_);
        // In this form an empty array leaves no trace in the envelope, whereas the wrapped form
        // below still writes its empty element.
        if (item.isEmpty()) {
            // No item name: the items are repeated elements named after the property.
            ForEachItem(items, [&](auto &&value) { WriteItem(ns, name, array, value); });
            return;
        }
        out_.writeStartElement(ns, name);
        // Three items of a class registered as CepStruct in the NS1 namespace give arrayType
        // "NS1:CepStruct[3]". The count covers null items too, since each is written as a nil
        // element.
        if (rpc_) {
            WriteTypeAttribute(QStringLiteral("SOAP-ENC:Array"));
            out_.writeAttribute(
                xml::EncodingNs, QStringLiteral("arrayType"),
                QStringLiteral("%1[%2]").arg(ItemTypeName(array)).arg(Count(items)));
        }
        // Wrapped items belong to the namespace the array type was registered in, which can differ
        // from that of the property holding it.
        const QString itemNs = rpc_ ? QString() : entry ? entry->nameSpace : ns;
        ForEachItem(items, [&](auto &&value) { WriteItem(itemNs, item, array, value); });
        out_.writeEndElement();
    }

    // WriteArray passes object lists as ChildrenBase itself, so this overload is an exact match
    // and wins over the template. Called with a derived type, the template would be chosen
    // instead.
    static std::size_t Count(const ChildrenBase &items) { return items.Count(); }
    template <class C> static std::size_t Count(const C &items) {
        return std::size_t(items.size());
    }

    template <class F> static void ForEachItem(const ChildrenBase &items, F f) {
        for (std::size_t i = 0; i < items.Count(); ++i)
            f(items.At(i));
    }
    template <class C, class F> static void ForEachItem(const C &items, F f) {
        for (const auto &item : items)
            f(item);
    }

    // Takes the pointers from ChildrenBase, where null means a nil item; the template below
    // handles plain values.
    void WriteItem(const QString &ns, const QString &name, const ArrayInfo &, TRemotable *item) {
        if (item)
            WriteObject(ns, name, *item);
        else
            WriteNil(ns, name);
    }
    template <class T>
    void WriteItem(const QString &ns, const QString &name, const ArrayInfo &, const T &item) {
        WriteScalar(ns, name, item);
    }

    // Simple items use a schema type name; objects use the name their class is registered under.
    QString ItemTypeName(const ArrayInfo &array) {
        if (array.item.kind != Kind::Object) return xml::SchemaTypeName(array.item.kind);
        return QualifiedTypeName(&array.item.cls());
    }

    void WriteObject(const QString &ns, const QString &name, const TRemotable &object) {
        out_.writeStartElement(ns, name);
        // Classes with a single text value are written as that text; others are written property
        // by property.
        if (auto *xs = dynamic_cast<const TRemotableXS *>(&object)) {
            if (rpc_) WriteTypeAttribute(XSTypeName(object));
            WriteText(xs->NativeToXS());
        } else {
            // Taken from the object's actual class, so an object of a derived class in a
            // base-typed property announces the derived type.
            if (rpc_) WriteTypeAttribute(QualifiedTypeName(&object.Class()));
            WriteProperties(object, object.Class());
        }
        out_.writeEndElement();
    }

    // Whatever is not a TXSDateTime is announced as a decimal, so another TRemotableXS class would
    // need its own case here.
    static QString XSTypeName(const TRemotable &object) {
        return dynamic_cast<const TXSDateTime *>(&object) ? QStringLiteral("xsd:dateTime")
                                                          : QStringLiteral("xsd:decimal");
    }

    // The base class's properties first; each in the namespace of its class.
    void WriteProperties(const TRemotable &object, const ClassInfo &cls) {
        if (cls.base) WriteProperties(object, *cls.base);
        TypeRegistry &types = RemTypeRegistry();
        QString ns;
        if (!rpc_) {
            const TypeEntry *entry = types.Find(&cls);
            // A class in the chain without a registration of its own, such as an unregistered
            // base, uses the namespace of the object's class, and failing that the interface's.
            if (!entry) entry = types.Find(&object.Class());
            ns = entry ? entry->nameSpace : intf_.nameSpace;
        }
        auto &target = const_cast<TRemotable &>(object);
        for (const PropertyInfo &prop : cls.properties) {
            // Only an optional property that was never specified is left out. The others are
            // written even when unset, a null object as nil.
            if (prop.optional && !*prop.specified(target)) continue;
            WriteValue(ns, types.ExternalName(cls, prop.name), prop.type, prop.ref(target),
                       types.ItemName(cls, prop));
        }
    }

    void WriteNil(const QString &ns, const QString &name) {
        out_.writeStartElement(ns, name);
        out_.writeAttribute(xml::InstanceNs, QStringLiteral("nil"), QStringLiteral("true"));
        out_.writeEndElement();
    }

    void WriteTypeAttribute(const QString &qualifiedName) {
        out_.writeAttribute(xml::InstanceNs, QStringLiteral("type"), qualifiedName);
    }

    // "NS1:CepStruct": the registered name, its namespace bound on this element.
    QString QualifiedTypeName(TypeRef type) {
        const TypeEntry *entry = RemTypeRegistry().Find(type);
        // An unregistered type is announced with the schema name for text.
        if (!entry) return xml::SchemaTypeName(Kind::Text);
        return PrefixFor(entry->nameSpace) + u':' + WireName(*entry);
    }

    void WriteText(const QString &text) {
        // Other encodings get the text as it is; a character they cannot hold shows up as an error
        // in Encode.
        if (*encoding_ != QStringConverter::Latin1) {
            out_.writeCharacters(text);
            return;
        }
        // `start` marks the first unit not yet written. For "A€B" the loop stops at i = 1, writes
        // "A" and then &#8364;, and sets start to 2; the tail after the loop adds "B".
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].unicode() <= 0xFF) continue;
            out_.writeCharacters(text.mid(start, i - start));
            char32_t code = text[i].unicode();
            // A character beyond U+FFFF takes two units but needs one reference: D83D DE00 becomes
            // &#128512;. The extra step of i keeps the second unit from being written again.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            out_.writeEntityReference(QStringLiteral("#%1").arg(quint32(code)));
            start = i + 1;
        }
        out_.writeCharacters(text.mid(start));
    }

    QByteArray Encode() {
        QStringEncoder encoder(*encoding_);
        // The encoder converts only when its result is stored in the byte array, so hasError has
        // to be asked after this line. Names and attribute values do not pass through WriteText,
        // so in Latin-1 a character that does not fit there ends in this error.
        QByteArray bytes = encoder(text_);
        if (encoder.hasError())
            throw ESOAPError(
                QStringLiteral("Texto não representável em %1.").arg(encodingName_).toStdString());
        return bytes;
    }

    const InterfaceEntry &intf_;
    QString operation_;
    Direction direction_;
    bool rpc_;
    // Must be declared before out_, which is constructed with its address.
    QString text_;
    QXmlStreamWriter out_;
    QString encodingName_;
    std::optional<QStringConverter::Encoding> encoding_;
    // Namespace to prefix, only for those bound on Envelope and so valid in the whole document.
    QHash<QString, QString> prefixes_;
    int localPrefixes_ = 0;
};

} // namespace

QByteArray WriteEnvelope(const InterfaceEntry &intf, const QString &operation, Direction direction,
                         const Message &message) {
    return EnvelopeWriter(intf, operation, direction).Write(message);
}

QString ResultName(const InterfaceEntry &intf, const QString &operation) {
    // An operation that is not registered also gives "return" instead of an error.
    const OperationEntry *op = intf.Operation(operation);
    return op && !op->returnName.isEmpty() ? op->returnName : QStringLiteral("return");
}

} // namespace vazod::soap
