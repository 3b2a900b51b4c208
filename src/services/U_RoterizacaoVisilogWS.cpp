/*
 * Builds the one-interface table of the VisiLog_Rotas_PRO_WSSoap service on the first call and
 * hands out that same object afterwards.
 */
#include "services/U_RoterizacaoVisilogWS.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

// The action is the service namespace followed directly by the operation, with no interface name
// between them: for getRotas it ends in /getRotas.
soap::BindingModule &U_RoterizacaoVisilogWS() {
    static soap::BindingModule module{"U_RoterizacaoVisilogWS",
                                      {{"VisiLog_Rotas_PRO_WSSoap",
                                        "{30D585AF-D0F3-452E-BD50-AD2F6719C044}",
                                        ns::DotNetDefault(),
                                        ns::DotNetDefault() + QStringLiteral("%operationName%"),
                                        soap::Style::Document,
                                        "utf-8",
                                        {"getRotas", "deletePedidosLote", "getRotasPer"}}},
                                      {},
                                      {},
                                      {}};
    return module;
}

} // namespace vazod::services
