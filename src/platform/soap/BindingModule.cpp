/*
 * Copies a module's table of C strings and specs into the interface and type registries, and takes
 * the entries out again. RegisterInterface builds one InterfaceEntry per spec, with
 * DescribeOperation filling in each operation; types, classes and external names then go to the
 * type registry. The module's address is stored as owner with each registration, and
 * UnregisterBindingModule removes by that same address, so a module must stay where it is while
 * registered.
 */
#include "soap/BindingModule.h"

#include "soap/ExternalText.h"

namespace vazod::soap {

namespace {

QString Text(const char *text) {
    return QString::fromUtf8(text);
}

OperationEntry DescribeOperation(const InterfaceSpec &spec, const char *name) {
    OperationEntry op;
    op.name = Text(name);
    // Only Document style sets a result name here. An RPC operation's returnName stays unset, and
    // ResultName in the envelope writer answers an empty one with "return".
    if (spec.style == Style::Document) {
        QString returnText = Text(spec.returnText);
        // An operation Consultar without a text gets [ReturnName="ConsultarResult"], parsed just
        // like a registered one.
        if (returnText.isEmpty())
            returnText = QStringLiteral("[ReturnName=\"%1Result\"]").arg(op.name);
        op.returnName = ExternalTextValue(returnText, QStringLiteral("ReturnName"));
        op.returnOptional = true;
        op.returnNillable = true;
    }
    // The rows of all operations share one list; a row whose operation name matches none is passed
    // over without an error.
    for (const ParamSpec &p : spec.params)
        if (op.name == Text(p.operation))
            op.params.push_back(ParamEntry{
                Text(p.param), ExternalTextValue(Text(p.text), QStringLiteral("Namespace")),
                p.nillable});
    return op;
}

void RegisterInterface(const void *owner, const InterfaceSpec &spec) {
    InterfaceEntry entry;
    entry.owner = owner;
    // 1. The interface with its namespace and message encoding.
    entry.name = Text(spec.name);
    entry.identifier = Text(spec.identifier);
    entry.nameSpace = spec.nameSpace;
    entry.encoding = Text(spec.encoding);
    // 2. Its default SOAP action. 3. Document style or RPC.
    entry.soapAction = spec.soapAction;
    entry.style = spec.style;
    // 4. Operations in declaration order, with result names and parameter options.
    for (const char *name : spec.operations)
        entry.operations.push_back(DescribeOperation(spec, name));
    // 8. Header classes, for every operation and both directions.
    for (const HeaderSpec &h : spec.headers)
        entry.headers.push_back(
            HeaderEntry{&h.cls(), Text(h.xmlName), h.nameSpace, {}, true, true});
    InvRegistry().RegisterInterface(std::move(entry));
}

} // namespace

void RegisterBindingModule(BindingModule &module) {
    if (module.initCount++ > 0) return;
    const void *owner = &module;
    for (const InterfaceSpec &spec : module.interfaces)
        RegisterInterface(owner, spec);
    TypeRegistry &types = RemTypeRegistry();
    // 5. Arrays, enumerations, named simple types.
    for (const XSInfoSpec &t : module.simpleTypes)
        types.RegisterType(TypeEntry{owner, t.type, Text(t.xmlName), t.nameSpace, {}});
    // 6. Data classes.
    for (const ClassSpec &c : module.classes)
        types.RegisterType(
            TypeEntry{owner, &c.cls(), Text(c.xmlName), c.nameSpace, Text(c.externalName)});
    // 7. External names of properties and array items.
    for (const PropNameSpec &p : module.propertyNames) {
        // A row without a class must carry an array, because the other branch dereferences it.
        if (p.cls)
            types.RegisterExternalPropName(owner, p.cls(), Text(p.property), Text(p.text));
        else
            types.RegisterArrayItemName(owner, *p.array, Text(p.text));
    }
}

void UnregisterBindingModule(BindingModule &module) {
    // After two registrations the first call goes from 2 to 1 and stops here; the second reaches 0
    // and removes the entries. A call at 0 leaves the counter alone.
    if (module.initCount == 0 || --module.initCount > 0) return;
    if (RegistriesTornDown()) return;
    InvRegistry().RemoveOwner(&module);
    RemTypeRegistry().RemoveOwner(&module);
}

} // namespace vazod::soap
