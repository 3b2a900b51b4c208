#pragma once
// The base classes of everything a SOAP message carries: data objects, header
// objects and the XML Schema scalars that are objects (date-time, decimal).

#include <QDateTime>
#include <QString>

#include "soap/TypeInfo.h"

namespace vazod::soap {

class TRemotable {
  public:
    TRemotable() = default;
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;
    virtual ~TRemotable() = default;
    virtual const ClassInfo &Class() const = 0;
};

// A data class that travels in the envelope's header.
class TSOAPHeader : public TRemotable {};

// A scalar of XML Schema kept as an object; on the wire it is its text.
class TRemotableXS : public TRemotable {
  public:
    virtual QString NativeToXS() const = 0;
    // Throws ESOAPError when the text is not of the type.
    virtual void XSToNative(const QString &text) = 0;
};

// xsd:dateTime. An offset, when the text has one, is kept and written back.
class TXSDateTime : public TRemotableXS {
  public:
    TXSDateTime() = default;
    explicit TXSDateTime(QDateTime value) : value_(std::move(value)) {}
    const QDateTime &AsDateTime() const { return value_; }
    void SetAsDateTime(QDateTime value) { value_ = std::move(value); }
    QString NativeToXS() const override;
    void XSToNative(const QString &text) override;
    const ClassInfo &Class() const override { return StaticClass(); }
    static const ClassInfo &StaticClass();

  private:
    QDateTime value_;
};

// xsd:decimal, kept as its canonical text so that no digit is lost to a double.
class TXSDecimal : public TRemotableXS {
  public:
    TXSDecimal() = default;
    explicit TXSDecimal(const QString &text) { XSToNative(text); }
    const QString &DecimalString() const { return text_; }
    QString NativeToXS() const override { return text_; }
    void XSToNative(const QString &text) override;
    const ClassInfo &Class() const override { return StaticClass(); }
    static const ClassInfo &StaticClass();

  private:
    QString text_ = QStringLiteral("0");
};

} // namespace vazod::soap
