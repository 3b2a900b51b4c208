/*
 * Maps the MDF-e data classes and enumerations to their XML form and registers them with the IMDFe
 * interface. Each StaticClass() builds a property table once, and WSMDFe() ties those tables, the
 * array types and the enumeration tables to XML names and namespaces. The enumeration tables are
 * defined at the end, in the soap namespace, and are fetched when the module is first built.
 */
#include "services/WSMDFe.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

using namespace soap;

// Each Prop pairs a property name with a pointer to the member that holds its value, so a new
// member stays out of this description until it is listed here.
const ClassInfo &Empresa2::StaticClass() {
    static const ClassInfo info = DescribeClass<Empresa2, TRemotable>(
        "Empresa2",
        {Prop("CNPJ", &Empresa2::CNPJ), Prop("CodigoIntegracao", &Empresa2::CodigoIntegracao),
         Prop("IE", &Empresa2::IE), Prop("NomeFantasia", &Empresa2::NomeFantasia),
         Prop("RazaoSocial", &Empresa2::RazaoSocial), Prop("TipoPessoa", &Empresa2::TipoPessoa)});
    return info;
}

// Adds no properties of its own: the list is empty and Empresa2 is named as the parent class,
// which supplies the six fields.
const ClassInfo &Empresa::StaticClass() {
    static const ClassInfo info = DescribeClass<Empresa, Empresa2>("Empresa", {});
    return info;
}

// The owned children in property order, then the base destructor.
MDFe2::~MDFe2() {
    // These are the two soap::Child members of the class. The Optional members hold values and are
    // released by their own destructors.
    DataAutorizacao.Free();
    TransportadoraEmitente.Free();
}

// The two list properties also pass an array descriptor, which states the element type: string for
// ChavesDeCTe, int for ProtocolosDeCTe. WSMDFe() registers the same two descriptor objects, so
// both places must keep naming the same ones.
const ClassInfo &MDFe2::StaticClass() {
    static const ClassInfo info = DescribeClass<MDFe2, TRemotable>(
        "MDFe2",
        {Prop("Chave", &MDFe2::Chave), Prop("ChavesDeCTe", &MDFe2::ChavesDeCTe, &Array_Of_string()),
         Prop("DataAutorizacao", &MDFe2::DataAutorizacao), Prop("DataEmissao", &MDFe2::DataEmissao),
         Prop("Numero", &MDFe2::Numero), Prop("PDF", &MDFe2::PDF),
         Prop("Protocolo", &MDFe2::Protocolo),
         Prop("ProtocoloAutorizacao", &MDFe2::ProtocoloAutorizacao),
         Prop("ProtocolosDeCTe", &MDFe2::ProtocolosDeCTe, &Array_Of_int()),
         Prop("Serie", &MDFe2::Serie), Prop("StatusMDFe", &MDFe2::StatusMDFe),
         Prop("TransportadoraEmitente", &MDFe2::TransportadoraEmitente),
         Prop("UFDestino", &MDFe2::UFDestino), Prop("UFOrigem", &MDFe2::UFOrigem),
         Prop("XML", &MDFe2::XML), Prop("XMLAutorizacao", &MDFe2::XMLAutorizacao)});
    return info;
}

const ClassInfo &MDFe::StaticClass() {
    static const ClassInfo info = DescribeClass<MDFe, MDFe2>("MDFe", {});
    return info;
}

BindingModule &WSMDFe() {
    // Types sit in three data-contract namespaces: the MDF-e, the company and the enumerations. A
    // type registered under the wrong one would not match the service's XML.
    const QString MDFeNs = ns::DataContract("Dominio.ObjetosDeValor.MDFe");
    const QString PessoasNs = ns::DataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas");
    const QString EnumeradoresNs = ns::DataContract("Dominio.Enumeradores");

    // Empresa2 and MDFe2 carry the XML names Empresa and MDFe, because the C++ names without the 2
    // are taken by the global elements. The last list names the items inside the two arrays,
    // string and int, and its property names must match those given in MDFe2::StaticClass().
    static BindingModule module{
        "WSMDFe",
        {{"IMDFe",
          "{6D3B7FD3-75BB-453F-BEC7-2C89F45B0491}",
          ns::DotNetDefault(),
          ns::DotNetDefault() + QStringLiteral("IMDFe/%operationName%"),
          Style::Document,
          "utf-8",
          {"BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo", "BuscarMDFePorProtocolo",
           "SolicitarEncerramentoMDFePorChaveCTe", "EnviarArquivoXMLMDFe",
           "ConsultaStatusMDFePorChaveCTe", "SolicitarEmissaoMDFe", "BuscarMDFesPorMDFeManual",
           "EnviarMDFeAquaviario", "AtualizarSituacaoMDFeAquaviario"}}},
        {{&Array_Of_string(), "ArrayOfstring", ns::SerializationArrays()},
         {&Array_Of_int(), "ArrayOfint", ns::SerializationArrays()},
         {&EnumTraits<StatusMDFe>::Info(), "StatusMDFe", EnumeradoresNs},
         {&EnumTraits<TipoModalMDFe>::Info(), "TipoModalMDFe", EnumeradoresNs},
         {&EnumTraits<TipoPessoa>::Info(), "TipoPessoa", EnumeradoresNs}},
        {{&Empresa2::StaticClass, "Empresa2", "Empresa", PessoasNs},
         {&Empresa::StaticClass, "Empresa", "", PessoasNs},
         {&MDFe2::StaticClass, "MDFe2", "MDFe", MDFeNs},
         {&MDFe::StaticClass, "MDFe", "", MDFeNs}},
        {{&MDFe2::StaticClass, nullptr, "ChavesDeCTe", R"([ArrayItemName="string"])"},
         {&MDFe2::StaticClass, nullptr, "ProtocolosDeCTe", R"([ArrayItemName="int"])"}}};
    return module;
}

} // namespace vazod::services

namespace vazod::soap {

// The texts are tied to the enumerators by position alone: Autorizado has the value 3 and is the
// fourth text. Insert or reorder in both places together. The definition stands in this namespace
// because C++ requires one that encloses the EnumTraits template.
const EnumInfo &EnumTraits<services::StatusMDFe>::Info() {
    static const EnumInfo info{QStringLiteral("StatusMDFe"),
                               {"EmDigitacao", "Pendente", "Enviado", "Autorizado",
                                "EmEncerramento", "Encerrado", "EmCancelamento", "Cancelado",
                                "Rejeicao"}};
    return info;
}

const EnumInfo &EnumTraits<services::TipoModalMDFe>::Info() {
    static const EnumInfo info{QStringLiteral("TipoModalMDFe"),
                               {"Todos", "Rodoviario", "Aquaviario"}};
    return info;
}

const EnumInfo &EnumTraits<services::TipoPessoa>::Info() {
    static const EnumInfo info{QStringLiteral("TipoPessoa"), {"Fisica", "Juridica"}};
    return info;
}

} // namespace vazod::soap
