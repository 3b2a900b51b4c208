#pragma once
// Binding of the transport-management service's MDF-e interface (IMDFe): one MDF-e
// as the service returns it, with the issuing carrier, and the enumerations of its
// status, the transport mode and the kind of person.

#include "soap/BindingModule.h"
#include "soap/Properties.h"

namespace vazod::services {

enum class StatusMDFe {
    EmDigitacao,
    Pendente,
    Enviado,
    Autorizado,
    EmEncerramento,
    Encerrado,
    EmCancelamento,
    Cancelado,
    Rejeicao
};
enum class TipoModalMDFe { Todos, Rodoviario, Aquaviario };
enum class TipoPessoa { Fisica, Juridica };

// XML type Empresa: a company (here, the carrier that issues the MDF-e).
class Empresa2 : public soap::Remotable<Empresa2, soap::TRemotable> {
  public:
    soap::Optional<QString> CNPJ;
    soap::Optional<QString> CodigoIntegracao;
    soap::Optional<QString> IE;
    soap::Optional<QString> NomeFantasia;
    soap::Optional<QString> RazaoSocial;
    soap::Optional<vazod::services::TipoPessoa> TipoPessoa;
    static const soap::ClassInfo &StaticClass();
};

// The global element Empresa.
class Empresa : public soap::Remotable<Empresa, Empresa2> {
  public:
    static const soap::ClassInfo &StaticClass();
};

// XML type MDFe: every property optional.
class MDFe2 : public soap::Remotable<MDFe2, soap::TRemotable> {
  public:
    ~MDFe2() override;
    soap::Optional<QString> Chave;
    soap::Optional<QStringList> ChavesDeCTe;
    soap::Child<soap::TXSDateTime> DataAutorizacao;
    soap::Optional<QString> DataEmissao;
    soap::Optional<qint32> Numero;
    soap::Optional<QString> PDF;
    soap::Optional<qint32> Protocolo;
    soap::Optional<QString> ProtocoloAutorizacao;
    soap::Optional<std::vector<qint32>> ProtocolosDeCTe;
    soap::Optional<qint32> Serie;
    soap::Optional<vazod::services::StatusMDFe> StatusMDFe;
    soap::Child<Empresa2> TransportadoraEmitente;
    soap::Optional<QString> UFDestino;
    soap::Optional<QString> UFOrigem;
    soap::Optional<QString> XML;
    soap::Optional<QString> XMLAutorizacao;
    static const soap::ClassInfo &StaticClass();
};

// The global element MDFe.
class MDFe : public soap::Remotable<MDFe, MDFe2> {
  public:
    static const soap::ClassInfo &StaticClass();
};

soap::BindingModule &WSMDFe();

} // namespace vazod::services

template <> struct vazod::soap::EnumTraits<vazod::services::StatusMDFe> {
    static const EnumInfo &Info();
};
template <> struct vazod::soap::EnumTraits<vazod::services::TipoModalMDFe> {
    static const EnumInfo &Info();
};
template <> struct vazod::soap::EnumTraits<vazod::services::TipoPessoa> {
    static const EnumInfo &Info();
};
