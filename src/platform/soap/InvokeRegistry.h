#pragma once
// The process-wide registry of invokable service interfaces: for each, its
// identifier, namespace, SOAP action pattern, style, encoding, operations in
// declaration order and header classes. Entries keep the order of registration; a
// second interface of the same name is a second entry.

#include <QString>
#include <vector>

#include "soap/TypeInfo.h"

namespace vazod::soap {

enum class Style { Document, Rpc };

struct ParamEntry {
    QString name;
    QString nameSpace; // empty: the interface's namespace
    bool nillable = false;
};

struct OperationEntry {
    QString name;
    QString returnName; // empty: "return"
    bool returnOptional = false;
    bool returnNillable = false;
    std::vector<ParamEntry> params;
    const ParamEntry *Param(const QString &name) const;
};

struct HeaderEntry {
    const ClassInfo *cls = nullptr;
    QString xmlName;
    QString nameSpace;
    QString operation; // empty: every operation
    bool request = true;
    bool response = true;
};

struct InterfaceEntry {
    const void *owner = nullptr;
    QString name;
    QString identifier;
    QString nameSpace;
    QString soapAction; // "%operationName%" stands for the operation
    Style style = Style::Rpc;
    QString encoding; // empty: none registered (UTF-8 is written)
    std::vector<OperationEntry> operations;
    std::vector<HeaderEntry> headers;

    const OperationEntry *Operation(const QString &name) const;
    QString ActionFor(const QString &operation) const;
    // The header registered for class `cls` on `operation` in that direction, or null.
    const HeaderEntry *Header(const ClassInfo &cls, const QString &operation, bool request) const;
    std::vector<const HeaderEntry *> Headers(const QString &operation, bool request) const;
};

class InvokeRegistry {
  public:
    InvokeRegistry() = default;
    InvokeRegistry(const InvokeRegistry &) = delete;
    InvokeRegistry &operator=(const InvokeRegistry &) = delete;
    ~InvokeRegistry();
    void RegisterInterface(InterfaceEntry entry);
    // Removes what `owner` registered.
    void RemoveOwner(const void *owner);
    const std::vector<InterfaceEntry> &Interfaces() const { return entries_; }
    // The first entry of that name, or null.
    const InterfaceEntry *Find(const QString &name) const;

  private:
    std::vector<InterfaceEntry> entries_;
};

InvokeRegistry &InvRegistry();

// Whether the process is past the destruction of the registries (at exit, static
// objects go before a library's unload hook runs): then there is nothing to remove.
bool RegistriesTornDown();
// Called by each registry's destructor.
void NoteRegistryTornDown();

} // namespace vazod::soap
