/*
 * Describes an invoice record of text fields, an array of such records and the RPC-style ISDM
 * interface, and registers them together. The array descriptor points to the record's
 * StaticClass(), and WS_MDE() registers both under the types namespace. Each piece is a
 * function-local static, built on its first use.
 */
#include "services/WS_MDE.h"

namespace vazod::services {

using namespace soap;

// Dates and the amount are plain text here, like the other fields, so this mapping neither parses
// nor checks them. The quoted names are the XML names and must keep their case and underscores.
const ClassInfo &NFeStruct::StaticClass() {
    static const ClassInfo info = DescribeClass<NFeStruct, TRemotable>(
        "NFeStruct",
        {Prop("chave", &NFeStruct::chave), Prop("cnpj", &NFeStruct::cnpj),
         Prop("nome", &NFeStruct::nome), Prop("ie", &NFeStruct::ie),
         Prop("data_emissao", &NFeStruct::data_emissao), Prop("tipo_nf", &NFeStruct::tipo_nf),
         Prop("valor", &NFeStruct::valor), Prop("digest_value", &NFeStruct::digest_value),
         Prop("data_recebimento", &NFeStruct::data_recebimento),
         Prop("situacao", &NFeStruct::situacao), Prop("manifestacao", &NFeStruct::manifestacao),
         Prop("protocolo", &NFeStruct::protocolo), Prop("nsu", &NFeStruct::nsu),
         Prop("email", &NFeStruct::email)});
    return info;
}

const ArrayInfo &NFeStructArray() {
    static const ArrayInfo info{QStringLiteral("NFeStructArray"),
                                {Kind::Object, &NFeStruct::StaticClass}};
    return info;
}

// The two namespaces look alike but are not interchangeable: ServiceNs identifies the interface
// and TypesNs the record and its array.
BindingModule &WS_MDE() {
    const QString ServiceNs = QStringLiteral("urn:U_ZEZ-ISDM");
    const QString TypesNs = QStringLiteral("urn:U_ZEZ");

    // For XmlArmazenado the action becomes urn:U_ZEZ-ISDM#XmlArmazenado.
    static BindingModule module{"WS_MDE",
                                {{"ISDM",
                                  "{8A591A7D-C831-4C5B-BB04-9F545F4C3D33}",
                                  ServiceNs,
                                  ServiceNs + QStringLiteral("#%operationName%"),
                                  Style::Rpc,
                                  "utf-8",
                                  {"AS_ApplyUpdates", "AS_GetRecords", "AS_DataRequest",
                                   "AS_GetProviderNames", "AS_GetParams", "AS_RowRequest",
                                   "AS_Execute", "XmlArmazenado", "ConsultaNotasDestinadas"}}},
                                {{&NFeStructArray(), "NFeStructArray", TypesNs}},
                                {{&NFeStruct::StaticClass, "NFeStruct", "", TypesNs}},
                                {}};
    return module;
}

} // namespace vazod::services
