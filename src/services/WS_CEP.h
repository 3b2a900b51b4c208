#pragma once
// Binding of the postal-code lookup service (ISDMCep, RPC/encoded): an address found
// for a postal code or by its parts.

#include "soap/BindingModule.h"
#include "soap/Properties.h"

namespace vazod::services {

// Every field required: written even when empty.
class CepStruct : public soap::Remotable<CepStruct, soap::TRemotable> {
  public:
    soap::Required<QString> cod_munic;
    soap::Required<QString> cep;
    soap::Required<QString> endereco;
    soap::Required<QString> uf;
    soap::Required<QString> nome_munic;
    soap::Required<QString> bairro;
    static const soap::ClassInfo &StaticClass();
};

const soap::ArrayInfo &CepStructArray();

soap::BindingModule &WS_CEP();

} // namespace vazod::services
