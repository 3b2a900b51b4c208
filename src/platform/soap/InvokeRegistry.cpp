#include "soap/InvokeRegistry.h"

#include <algorithm>

namespace vazod::soap {

namespace {
// Constant-initialised, so it can be read after every static object is gone.
bool tornDown = false;
} // namespace

bool RegistriesTornDown() {
    return tornDown;
}
void NoteRegistryTornDown() {
    tornDown = true;
}

InvokeRegistry::~InvokeRegistry() {
    NoteRegistryTornDown();
}

const ParamEntry *OperationEntry::Param(const QString &param) const {
    for (const auto &p : params)
        if (p.name == param) return &p;
    return nullptr;
}

const OperationEntry *InterfaceEntry::Operation(const QString &operation) const {
    for (const auto &op : operations)
        if (op.name == operation) return &op;
    return nullptr;
}

QString InterfaceEntry::ActionFor(const QString &operation) const {
    QString action = soapAction;
    return action.replace(QStringLiteral("%operationName%"), operation);
}

const HeaderEntry *InterfaceEntry::Header(const ClassInfo &cls, const QString &operation,
                                          bool request) const {
    for (const HeaderEntry *h : Headers(operation, request))
        if (h->cls == &cls) return h;
    return nullptr;
}

std::vector<const HeaderEntry *> InterfaceEntry::Headers(const QString &operation,
                                                         bool request) const {
    std::vector<const HeaderEntry *> found;
    for (const auto &h : headers)
        if ((h.operation.isEmpty() || h.operation == operation) &&
            (request ? h.request : h.response))
            found.push_back(&h);
    return found;
}

void InvokeRegistry::RegisterInterface(InterfaceEntry entry) {
    entries_.push_back(std::move(entry));
}

void InvokeRegistry::RemoveOwner(const void *owner) {
    std::erase_if(entries_, [owner](const InterfaceEntry &e) { return e.owner == owner; });
}

const InterfaceEntry *InvokeRegistry::Find(const QString &name) const {
    for (const auto &e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

InvokeRegistry &InvRegistry() {
    static InvokeRegistry registry;
    return registry;
}

} // namespace vazod::soap
