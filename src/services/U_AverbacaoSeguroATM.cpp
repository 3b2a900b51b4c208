/*
 * Builds the single-interface table of ATMWebSvrPortType on the first call and returns the same
 * object by mutable reference from then on, so a change made through it is seen by later callers.
 * The action pattern joins namespace and operation with a hash: averbaNFe ends in #averbaNFe.
 */
#include "services/U_AverbacaoSeguroATM.h"

namespace vazod::services {

soap::BindingModule &U_AverbacaoSeguroATM() {
    static soap::BindingModule module{"U_AverbacaoSeguroATM",
                                      {{"ATMWebSvrPortType",
                                        "{EAF6DA9A-A9A9-4575-B4BE-DAF1C69ABF7D}",
                                        QStringLiteral("urn:ATMWebSvr"),
                                        QStringLiteral("urn:ATMWebSvr#%operationName%"),
                                        soap::Style::Rpc,
                                        "ISO-8859-1",
                                        {"averbaCTe", "averbaCTe20", "averbaNFe", "averbaNFe20",
                                         "averbaATM", "listaErros", "AddBackMail"}}},
                                      {},
                                      {},
                                      {}};
    return module;
}

} // namespace vazod::services
