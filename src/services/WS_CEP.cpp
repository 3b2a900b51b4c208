/*
 * Describes an address record, an array of such records and the RPC-style ISDMCep interface, then
 * registers them in one module. WS_CEP() refers to the array and class descriptors, which are
 * built once on demand.
 */
#include "services/WS_CEP.h"

namespace vazod::services {

using namespace soap;

const ClassInfo &CepStruct::StaticClass() {
    static const ClassInfo info = DescribeClass<CepStruct, TRemotable>(
        "CepStruct",
        {Prop("cod_munic", &CepStruct::cod_munic), Prop("cep", &CepStruct::cep),
         Prop("endereco", &CepStruct::endereco), Prop("uf", &CepStruct::uf),
         Prop("nome_munic", &CepStruct::nome_munic), Prop("bairro", &CepStruct::bairro)});
    return info;
}

// Stores the address of StaticClass rather than its result, so the record's description can be
// built later, when it is needed.
const ArrayInfo &CepStructArray() {
    static const ArrayInfo info{QStringLiteral("CepStructArray"),
                                {Kind::Object, &CepStruct::StaticClass}};
    return info;
}

BindingModule &WS_CEP() {
    const QString ServiceNs = QStringLiteral("urn:U_ZEZ-ISDMCep");
    const QString TypesNs = QStringLiteral("urn:ActionWebService");

    // The action joins namespace and operation with a hash sign, as in
    // urn:U_ZEZ-ISDMCep#ConsultaCep. The data types use a namespace of their own.
    static BindingModule module{
        "WS_CEP",
        {{"ISDMCep",
          "{EB710A25-07C4-419F-BAFC-0835ECE9E30A}",
          ServiceNs,
          ServiceNs + QStringLiteral("#%operationName%"),
          Style::Rpc,
          "utf-8",
          {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest", "AS_GetProviderNames",
           "AS_GetParams", "AS_RowRequest", "AS_Execute", "ConsultaCep", "ConsultaEndereco"}}},
        {{&CepStructArray(), "CepStructArray", TypesNs}},
        {{&CepStruct::StaticClass, "CepStruct", "", TypesNs}},
        {}};
    return module;
}

} // namespace vazod::services
