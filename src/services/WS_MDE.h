#pragma once
// Binding of the received-invoice lookup service (ISDM, RPC/encoded): the NF-e issued
// against the company, as fourteen texts each.

#include "soap/BindingModule.h"
#include "soap/Properties.h"

namespace vazod::services {

class NFeStruct : public soap::Remotable<NFeStruct, soap::TRemotable> {
  public:
    soap::Required<QString> chave;
    soap::Required<QString> cnpj;
    soap::Required<QString> nome;
    soap::Required<QString> ie;
    soap::Required<QString> data_emissao;
    soap::Required<QString> tipo_nf;
    soap::Required<QString> valor;
    soap::Required<QString> digest_value;
    soap::Required<QString> data_recebimento;
    soap::Required<QString> situacao;
    soap::Required<QString> manifestacao;
    soap::Required<QString> protocolo;
    soap::Required<QString> nsu;
    soap::Required<QString> email;
    static const soap::ClassInfo &StaticClass();
};

const soap::ArrayInfo &NFeStructArray();

soap::BindingModule &WS_MDE();

} // namespace vazod::services
