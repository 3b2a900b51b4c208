#pragma once
// Binding of the freight-payment transaction service (WSTransacional): one operation,
// execute, whose request carries a context and a list of key/value fields and whose
// response is such a list.

#include "soap/BindingModule.h"
#include "soap/Properties.h"

namespace vazod::services {

class fieldTO : public soap::Remotable<fieldTO, soap::TRemotable> {
  public:
    soap::Optional<QString> key;
    soap::Optional<QString> value;
    static const soap::ClassInfo &StaticClass();
};

class requestTO : public soap::Remotable<requestTO, soap::TRemotable> {
  public:
    ~requestTO() override;
    soap::Optional<QString> context;
    soap::Children<fieldTO> fields;
    static const soap::ClassInfo &StaticClass();
};

// The array of fieldTO inside requestTO.
const soap::ArrayInfo &Array_Of_fieldTO();
// The result of execute: the array of fieldTO, its items named "fields".
const soap::ArrayInfo &responseTO();

soap::BindingModule &WS_PamCard();

} // namespace vazod::services
