/*
 * Registers the INFe interface with the SOAP layer as a document-style service, with its GUID,
 * namespace, action pattern and operation names. WSNFe() creates the module when first called and
 * returns the same object afterwards. The module holds only this interface entry; no data types or
 * serialization options are passed.
 */
#include "services/WSNFe.h"

#include "services/ServiceNamespaces.h"

namespace vazod::services {

// Callers share one object through the returned reference, so a change made through it is seen by
// every other caller.
soap::BindingModule &WSNFe() {
    // The namespace supplies the start of the action and INFe/ its fixed middle;
    // IntegrarNotaFiscal thus ends in INFe/IntegrarNotaFiscal. Several names differ only by a
    // suffix, such as ExcluirNotaFiscal and ExcluirNotaFiscalPorChave, and each is a separate
    // operation.
    static soap::BindingModule module{
        "WSNFe",
        {{"INFe",
          "{D8C961CB-C151-4ED0-BE12-4DB53B264B07}",
          ns::DotNetDefault(),
          ns::DotNetDefault() + QStringLiteral("INFe/%operationName%"),
          soap::Style::Document,
          "utf-8",
          {"BuscarNotasFiscaisVinculadas",
           "EnviarStreamImagemCanhoto",
           "EnviarImagemCanhotoLeituraOCR",
           "EnviarImagemCanhoto",
           "BuscarCargasAguardandoNotasFiscais",
           "ConfirmarRecebimentoCargaAguardandoNotasFiscais",
           "EnviarArquivoXMLNFe",
           "IntegrarNotasFiscais",
           "IntegrarNotasFiscaisComAverbacaoeValePedagio",
           "IntegrarNotaFiscal",
           "InformarCancelamentoNotaFiscal",
           "IntegrarNotaFiscalPorPedido",
           "SolicitarNotasFiscais",
           "BuscarCanhotosAvulsos",
           "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
           "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
           "ExcluirNotaFiscalPorChave",
           "ExcluirNotaFiscal",
           "RemoverNotaFiscal",
           "InformarNotasFiscaisPorNumeroControle",
           "InformarDadosContabeisNotaFiscal",
           "IntegrarDadosNotasFiscais",
           "EnviarStreamImagemOcorrencia",
           "EnviarDigitalizacaoCanhoto",
           "EnviarImagemOcorrencia",
           "BuscarCanhotosNotasFiscaisDigitalizados",
           "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
           "BuscarCanhoto",
           "BuscarCanhotoPorChaveNFe",
           "SolicitarCancelamentoDoPedido",
           "EnvioNFeColeta",
           "BuscarNotasPorNumeroCarga",
           "EnviarXMLNotaFiscal",
           "VincularNotaFiscal"}}}};
    return module;
}

} // namespace vazod::services
