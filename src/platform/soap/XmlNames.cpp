#include "soap/XmlNames.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "soap/SoapError.h"

namespace vazod::soap::xml {

namespace {

[[noreturn]] void NotOfType(const QString &text, const QString &element, const char *type) {
    throw ESOAPError(QStringLiteral("Valor \"%1\" do elemento %2 não é %3.")
                         .arg(text, element, QString::fromLatin1(type))
                         .toStdString());
}

} // namespace

QString SchemaTypeName(Kind kind) {
    switch (kind) {
    case Kind::Text: return QStringLiteral("xsd:string");
    case Kind::Int32: return QStringLiteral("xsd:int");
    case Kind::Int64: return QStringLiteral("xsd:long");
    case Kind::Double: return QStringLiteral("xsd:double");
    case Kind::Boolean: return QStringLiteral("xsd:boolean");
    default: return {};
    }
}

QString ArrayItemName(const QString &registered, bool rpc) {
    if (!registered.isEmpty()) return registered;
    return rpc ? QStringLiteral("item") : QString();
}

QString DoubleToXS(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString BooleanToXS(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

qint32 XSToInt32(const QString &text, const QString &element) {
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    if (!ok) NotOfType(text, element, "xsd:int");
    return value;
}

qint64 XSToInt64(const QString &text, const QString &element) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) NotOfType(text, element, "xsd:long");
    return value;
}

double XSToDouble(const QString &text, const QString &element) {
    const QString t = text.trimmed();
    if (t == u"NaN") return std::numeric_limits<double>::quiet_NaN();
    if (t == u"INF") return std::numeric_limits<double>::infinity();
    if (t == u"-INF") return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok) NotOfType(text, element, "xsd:double");
    return value;
}

bool XSToBoolean(const QString &text, const QString &element) {
    const QString t = text.trimmed();
    if (t == u"true" || t == u"1") return true;
    if (t == u"false" || t == u"0") return false;
    NotOfType(text, element, "xsd:boolean");
}

int XSToEnum(const EnumInfo &info, const QString &text, const QString &element) {
    const int ordinal = int(info.values.indexOf(text.trimmed()));
    if (ordinal < 0) NotOfType(text, element, qPrintable(info.name));
    return ordinal;
}

} // namespace vazod::soap::xml
