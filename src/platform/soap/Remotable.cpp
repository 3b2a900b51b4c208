#include "soap/Remotable.h"

#include <QRegularExpression>

#include "soap/Properties.h"
#include "soap/SoapError.h"

namespace vazod::soap {

QString TXSDateTime::NativeToXS() const {
    // Milliseconds always, the offset (or Z) when the value has one.
    return value_.toString(Qt::ISODateWithMs);
}

void TXSDateTime::XSToNative(const QString &text) {
    const QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid())
        throw ESOAPError(
            QStringLiteral("\"%1\" não é uma data-hora do XML Schema.").arg(text).toStdString());
    value_ = value;
}

const ClassInfo &TXSDateTime::StaticClass() {
    static const ClassInfo info = DescribeClass<TXSDateTime, TRemotable>("TXSDateTime", {});
    return info;
}

void TXSDecimal::XSToNative(const QString &text) {
    static const QRegularExpression decimal(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    const QString t = text.trimmed();
    if (!decimal.match(t).hasMatch())
        throw ESOAPError(QStringLiteral("\"%1\" não é um decimal.").arg(text).toStdString());
    text_ = t;
}

const ClassInfo &TXSDecimal::StaticClass() {
    static const ClassInfo info = DescribeClass<TXSDecimal, TRemotable>("TXSDecimal", {});
    return info;
}

} // namespace vazod::soap
