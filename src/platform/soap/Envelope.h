#pragma once
// SOAP 1.1 envelopes for the registered interfaces: a message written for an
// operation (document/literal with the parameters wrapped in an element named after
// the operation, or RPC/encoded, as the interface is registered; in the registered
// encoding) and a message read back into data objects. There is no transport:
// sending the bytes is the caller's business.

#include <QByteArray>
#include <QString>
#include <vector>

#include "soap/InvokeRegistry.h"
#include "soap/Message.h"

namespace vazod::soap {

enum class Direction { Request, Response };

// A part expected in a message being read.
struct PartSpec {
    QString name;
    ValueType type;
};

// The envelope of `message` for `operation` of `intf`. Headers must be registered
// for the operation in that direction. Throws ESOAPError.
QByteArray WriteEnvelope(const InterfaceEntry &intf, const QString &operation, Direction direction,
                         const Message &message);

// The message in `envelope`: the expected parts that are present and the registered
// headers. A SOAP Fault throws ERemotableException; malformed XML or values ESOAPError.
Message ReadEnvelope(const InterfaceEntry &intf, const QString &operation, Direction direction,
                     const QByteArray &envelope, const std::vector<PartSpec> &parts);

// The element that carries an operation's result ("return" unless registered).
QString ResultName(const InterfaceEntry &intf, const QString &operation);

} // namespace vazod::soap
