/*
 * Registers the ICTe interface with the SOAP layer under its GUID, namespace, SOAPAction pattern
 * and list of operation names. WSCTe() builds one BindingModule on its first call and returns a
 * reference to that same object from then on. Operations are listed by name alone, with no array,
 * enumeration or class registered beside them.
 */
#include "services/WSCTe.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

// C++ builds the function-local static once, even when several threads make the first call
// together. The namespace helper is also called only at that moment, not during start-up.
soap::BindingModule &WSCTe() {
    // One pattern serves the whole list: with the placeholder filled in for BuscarCTes, the action
    // ends in ICTe/BuscarCTes. A name must therefore keep the service's exact spelling and case.
    static soap::BindingModule module{
        "WSCTe",
        {{"ICTe",
          "{B0C82E88-DFD1-427D-BBD0-006C0C78895D}",
          ns::DotNetDefault(),
          ns::DotNetDefault() + QStringLiteral("ICTe/%operationName%"),
          soap::Style::Document,
          "utf-8",
          {"BuscarAverbacaoCTes",
           "BuscarCTes",
           "BuscarCTesTk",
           "BuscarCTesPorCarga",
           "BuscarCTesPorOcorrencia",
           "BuscarCTesPorBoleto",
           "BuscarCTesPorPeriodo",
           "BuscarCTesPorPeriodoTk",
           "BuscarCTesComplementaresAguardandoIntegracao",
           "ConfirmarIntegracaoCTeComplementar",
           "GerarCCe",
           "EnviarCCe",
           "ConfirmarRecebimentoCancelamentoCTeComplementar",
           "BuscarCTePorProtocolo",
           "InformarPrevisaoPagamentoCTe",
           "ConfirmarPagamentoCTe",
           "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta",
           "BuscarTitulosPorPeriodo",
           "BuscarCTeCanceladoPorProtocolo",
           "ConfirmarConsultaCTeCancelado",
           "BuscarOutrosDocsPorPeriodo",
           "BuscarFaturaCTes",
           "QuitarTituloCTe",
           "BuscarFaturasCTePorProtocolo",
           "BuscarNotaFiscal",
           "BuscarCTesFaturadosPendenteDeIntegracao",
           "ConfirmarIntegracaoCTeFaturado",
           "VerificarSituacaoCTe",
           "EnviarArquivoXMLCTe",
           "AnularCTe",
           "IntegrarDadosCTesAnteriores",
           "IntegrarCTesAnteriores",
           "ReemitirCTesRejeitados",
           "RetornarIntegracaoPagamento",
           "BuscarCTePorChave",
           "EnviarCTeAnterior",
           "EnviarDadosAverbacao",
           "BuscarDadosAverbacao",
           "SalvarDadosDoMercante",
           "IntegrarDadosCTeAnteriores",
           "RealizarAnulacaoGerencial",
           "EnviarCTe"}}}};
    return module;
}

} // namespace vazod::services
