#pragma once
// Errors of building or reading an envelope, and a fault the service answered with.

#include <QString>

#include "core/Exceptions.h"

namespace vazod::soap {

class ESOAPError : public core::Exception {
  public:
    using core::Exception::Exception;
};

// A SOAP Fault in a response: its code and text as the service sent them.
class ERemotableException : public ESOAPError {
  public:
    ERemotableException(const QString &faultCode, const QString &faultString)
        : ESOAPError(faultString.toStdString()), faultCode_(faultCode), faultString_(faultString) {}
    const QString &FaultCode() const { return faultCode_; }
    const QString &FaultString() const { return faultString_; }

  private:
    QString faultCode_;
    QString faultString_;
};

} // namespace vazod::soap
