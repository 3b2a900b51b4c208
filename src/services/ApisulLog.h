#pragma once
// Binding of the trip-monitoring request service (ISMP), homologation address.
// ApisulLogProd registers the same binding again for production. The fields of the
// data classes come from the service's published description; the two below show
// the derivation of a class from the class of its XML base type.

#include "soap/BindingModule.h"
#include "soap/Properties.h"

namespace vazod::services {

class BaseModeloIntegracao2 : public soap::Remotable<BaseModeloIntegracao2, soap::TRemotable> {
  public:
    static const soap::ClassInfo &StaticClass();
};

class SMPModeloIntegracao2 : public soap::Remotable<SMPModeloIntegracao2, BaseModeloIntegracao2> {
  public:
    static const soap::ClassInfo &StaticClass();
};

soap::BindingModule &ApisulLog();
// The ISMP table under a module's name (shared by ApisulLog and ApisulLogProd).
soap::BindingModule ISMPBinding(const char *moduleName);

} // namespace vazod::services
