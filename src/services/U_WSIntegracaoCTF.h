#pragma once
// Binding of the document-copy template service (WsCopiaSoap). Every operation
// carries the SoapLogin header with the caller's login and password.

#include "soap/BindingModule.h"
#include "soap/Properties.h"

namespace vazod::services {

// XML type SoapLogin.
class SoapLogin2 : public soap::Remotable<SoapLogin2, soap::TSOAPHeader> {
  public:
    soap::Optional<QString> login;
    soap::Optional<QString> senha;
    static const soap::ClassInfo &StaticClass();
};

// The global element SoapLogin: the header on the wire.
class SoapLogin : public soap::Remotable<SoapLogin, SoapLogin2> {
  public:
    static const soap::ClassInfo &StaticClass();
};

// XML type ParametrosCopia: which copy to recover.
class ParametrosCopia2 : public soap::Remotable<ParametrosCopia2, soap::TRemotable> {
  public:
    soap::Required<qint32> Ponteiro;
    soap::Required<qint32> CodTemplate;
    soap::Required<qint32> QtdRegistro;
    static const soap::ClassInfo &StaticClass();
};

class ParametrosCopia : public soap::Remotable<ParametrosCopia, ParametrosCopia2> {
  public:
    static const soap::ClassInfo &StaticClass();
};

soap::BindingModule &U_WSIntegracaoCTF();

} // namespace vazod::services
