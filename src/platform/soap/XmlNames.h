#pragma once
// Names shared by the envelope writer and reader: the SOAP and XML Schema
// namespaces, the XML Schema type of each plain kind and the text form of values.

#include <QString>

#include "soap/TypeInfo.h"

namespace vazod::soap::xml {

inline const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString EncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString SchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString InstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// "xsd:int" and the like; empty for enumerations, objects and arrays.
QString SchemaTypeName(Kind kind);

// The element name of an array's items: the registered one; in RPC/encoded messages
// "item" when none is registered; empty: items repeat the array's own element.
QString ArrayItemName(const QString &registered, bool rpc);

QString DoubleToXS(double value);
QString BooleanToXS(bool value);
// Throw ESOAPError naming the element when the text is not of the type.
qint32 XSToInt32(const QString &text, const QString &element);
qint64 XSToInt64(const QString &text, const QString &element);
double XSToDouble(const QString &text, const QString &element);
bool XSToBoolean(const QString &text, const QString &element);
int XSToEnum(const EnumInfo &info, const QString &text, const QString &element);

} // namespace vazod::soap::xml
