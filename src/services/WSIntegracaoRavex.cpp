/*
 * Describes one web service through three interfaces: a document-style SOAP interface with 27
 * operations, and an HTTP GET and an HTTP POST interface that share a shorter list.
 * WSIntegracaoRavex() prepares the common namespace and the shared list, then builds a single
 * static module from them on the first call. No data types are registered, so the module carries
 * interface descriptions alone.
 */
#include "services/WSIntegracaoRavex.h"

namespace vazod::services {

using namespace soap;

// Returns a reference to the one module, which lives until the program ends. The locals below
// supply its constructor arguments, and a later call returns the module as it was first built.
BindingModule &WSIntegracaoRavex() {
    // Used both as the namespace of the three interfaces and as the stem of the SOAP action, so a
    // change here moves both together.
    const QString serviceNs = QStringLiteral("http://www.ravex.com.br/sivirafull/Service.asmx");
    // Each of these names also appears in the SOAP list below. The 16 SOAP operations left out are
    // the import, add and edit ones and ConsultaIndicadores. The pointers refer to string
    // literals, which last for the whole program, so they stay valid after this vector is
    // destroyed.
    const std::vector<const char *> httpOperations = {"sgrCancelaProgramacao",
                                                      "sgrRetornaReservasCliente",
                                                      "Autenticar",
                                                      "GravarLog",
                                                      "RetornarViagemDevolucao",
                                                      "CancelarViagem",
                                                      "RetornarAnomalias",
                                                      "RetornarNFsEntregues",
                                                      "RetornarStatusVeiculo",
                                                      "ConsultarPlacaDisponivel",
                                                      "CancelarViagemPlanejada"};
    // Only the SOAP interface has an action pattern; for Autenticar it gives the namespace
    // followed by /Autenticar. Plain GET and POST requests have no SOAPAction header, so their
    // pattern is left empty and their style is Rpc. The three empty lists at the end stand for
    // array and enumeration types, classes, and serialization options, in that order.
    static BindingModule module{"WSIntegracaoRavex",
                                {{"SiviraFullWebServiceSoap",
                                  "{3526D909-ACF6-41A2-BAEF-286A591F4657}",
                                  serviceNs,
                                  serviceNs + QStringLiteral("/%operationName%"),
                                  Style::Document,
                                  "utf-8",
                                  {"sgrImportarProgramacao",
                                   "sgrAdicionarProgramacao",
                                   "sgrCancelaProgramacao",
                                   "sgrEditarProgramacao",
                                   "sgrRetornaReservasCliente",
                                   "Autenticar",
                                   "ImportarViagem",
                                   "ImportarVendedor",
                                   "ImportarGerente",
                                   "ImportarSupervisor",
                                   "ImportarPromotor",
                                   "ImportarMotorista",
                                   "GravarLog",
                                   "ImportarCliente",
                                   "ImportarTransportadora",
                                   "ImportarProduto",
                                   "RetornarViagemDevolucao",
                                   "CancelarViagem",
                                   "ConsultaIndicadores",
                                   "ImportarRoteiroViagem",
                                   "RetornarAnomalias",
                                   "RetornarNFsEntregues",
                                   "RetornarStatusVeiculo",
                                   "ConsultarPlacaDisponivel",
                                   "ImportarViagemFaturada",
                                   "ImportarViagemPlanejada",
                                   "CancelarViagemPlanejada"}},
                                 {"SiviraFullWebServiceHttpGet",
                                  "{95EEB67A-26B6-46FA-99EB-BDBB8388C295}",
                                  serviceNs,
                                  {},
                                  Style::Rpc,
                                  "utf-8",
                                  httpOperations},
                                 {"SiviraFullWebServiceHttpPost",
                                  "{8A5682E7-29E7-42FF-BC5E-E903C3B108C9}",
                                  serviceNs,
                                  {},
                                  Style::Rpc,
                                  "utf-8",
                                  httpOperations}},
                                {},
                                {},
                                {}};
    return module;
}

} // namespace vazod::services
