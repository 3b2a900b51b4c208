/*
 * Registers LeitorCarnesWS, a document-style interface with a single operation named xml, in one
 * module that is built on first use and then shared.
 */
#include "services/WSIntegracaoSafeTrace.h"

namespace vazod::services {

// The interface has no SOAPAction pattern, and the three empty lists say that it brings no array
// or enumeration types, no classes and no serialization options.
soap::BindingModule &WSIntegracaoSafeTrace() {
    static soap::BindingModule module{"WSIntegracaoSafeTrace",
                                      {{"LeitorCarnesWS",
                                        "{29DD04D1-DA11-4734-9DCC-493DC0F5B2B8}",
                                        QStringLiteral("http://ws.safetrace.com.br/"),
                                        {},
                                        soap::Style::Document,
                                        "UTF-8",
                                        {"xml"}}},
                                      {},
                                      {},
                                      {}};
    return module;
}

} // namespace vazod::services
