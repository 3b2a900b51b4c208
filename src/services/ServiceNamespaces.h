#pragma once
// Namespaces shared by the bindings of .NET services: the default service namespace
// that .NET web-service tools assign, and the WCF data-contract, serialization-array
// and message namespaces. Functions rather than global objects: the tables are read
// from the library's load hook, which may run before this library's global objects
// are constructed.

#include <QString>

namespace vazod::services::ns {

inline QString DotNetDefault() {
    return QStringLiteral("http://tempuri.org/");
}
inline QString SerializationArrays() {
    return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}
inline QString WcfMessage() {
    return QStringLiteral("http://schemas.microsoft.com/Message");
}

// The data-contract namespace of a CLR namespace such as "Dominio.ObjetosDeValor.MDFe".
inline QString DataContract(const char *clrNamespace) {
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") +
           QString::fromLatin1(clrNamespace);
}

} // namespace vazod::services::ns
