// The catalogue of bindings after load, checked against the table the services are
// known by: module, interface, namespace, SOAP action, style, encoding and the
// operations in declaration order.

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

#include "LoadedBindings.h"
#include "services/Bindings.h"
#include "services/InvoiceCareServices1.h"
#include "services/U_WSIntegracaoCTF.h"
#include "services/WS_CEP.h"
#include "services/WS_MDE.h"
#include "services/WS_PamCard.h"
#include "soap/Envelope.h"
#include "soap/InvokeRegistry.h"
#include "soap/TypeRegistry.h"

namespace vazod::soap::test {
namespace {

// Besides being the expected namespace of many rows, this is the one value that a row marked
// ProviderUri must not have.
const char *const DotNet = "http://tempuri.org/";
// Namespaces that are the provider's own URI: any absolute URI but the .NET default.
const char *const ProviderUri = "<provider>";
// A marker, not a namespace to match in full: ExpectNamespace recognises it by its address and
// then checks only how the actual URI ends.
const char *const RavexUri = "<.../sivirafull/Service.asmx>";

// The lists below are names separated by any white space, so lines may be wrapped freely, but the
// order of names counts: it is compared with the registered order. The number of names must equal
// operationCount in the row that uses the list, 101 here.
const char *const CargasOps = R"(
GerarEncaixeRetira AtualizarPLPeObejtoPostalCorreios RecebimentoBooking SolicitarPreCalculoCarga
InformarRotaCarga IntegrarValePedagioCarga InformarDadosTransporteCarga InformarEmbarqueContainer
GerarCarregamento AjustarDatasPedido CallbackIntegracaoBooking SalvarDocumentoTransporte
AdicionarCargaCompleta EnviarCancelamentoCarga EnviarCargaDocumentos ConfirmarFrete
InformarSeparacaoMercadoria SalvarNavioViagemDirecao AlterarQuantidadeContainerBooking
BuscarCargasPorTransportador BuscarCargasPorTransportadorV2 ConfirmarIntegracaoCargaTransportador
EncerrarCarga BuscaTiposDeOperacao BuscarModelosVeiculares BuscarTiposDeCargaEmbarcador
ConsultarCargaAtivaPorNumero AtualizarPedido AdicionarCarga AdicionarAgrupamentoDeCargas
AgruparCargas AtualizarCarga AtualizarValorFrete AtualizarStatusPreCarga AtualizarRolagemCarga
BuscarCarga BuscarCargasAgrupadasAguardandoIntegracao ConfirmarIntegracaoCargasAgrupadas
BuscarSituacaoCarga BuscarDocumentacao BuscarDocumentacoesPendentesIntegracao
BuscarCargasPendentesIntegracao BuscarCargasRedespachoPendenteIntegracao AdicionarPedido
TransferirPedidoEntreCargas RemoverPedido ConfirmarIntegracaoCarga FecharCarga AverbarCarga
BloquearCancelamentoCarga InformarSinitroAvariaCarga BuscarCargasAguardandoConfirmacaoCancelamento
ConfirmarRecebimentoCancelamentoCarga SolicitarCancelamentoDaCarga
SolicitarCancelamentoDosDocumentosDaCarga SolicitarCancelamentoDoPedido
ConsultarDetalhesCancelamentoDaCarga ConsultarDetalhesCancelamentoDocumentosDaCarga
ConsultarRateioFreteProdutos BuscarCargaPorCodigosIntegracao BuscarResumoCargaPorCodigosIntegracao
BuscarCarregamentoEmMontagemPendenteIntegracao BuscarCarregamentosPendentesIntegracao BuscarPreCarga
ConfirmarIntegracaoCarregamento ConfirmarIntegracaoCarregamentoEmMontagem VincularCargas
BloquearCargaFilaCarregamento LiberarCargaFilaCarregamento LiberarEmissaoSemNFe
SolicitarEnvioEmailDocumentosDaCarga ConfirmarImpressaoCarga
ConfirmarIntegracaoCargaComCanhotosDigitalizados AlterarNumeroCarga RemoverOutrosNumerosCarga
ConsultarCargaPedido InformarInicioViagemCarga BuscarCargasCanceladasPorTransportador
ConfirmarIntegracaoCancelamentoTransportador BuscarDiarioBordo AlterarPedido
AtualizarModeloVeicularCarga BuscarReciboValePedagio BuscarListaReciboValePedagio BuscarDocumentoCIOT
ConsultarAlteracoesPedidosFinalizadas BuscarCargasComCanhotosDigitalizados CriarFaixaTemperatura
AtualizarFaixaTemperatura BuscarEDINotfisCargas BuscarAgrupamentoCarga
ConfirmarConsultaAlteracoesPedidosFinalizadas BuscarCargaPedidoDestinado BuscarDetalhesValePedagio
ConfirmarIntegracaoCargaPedidoDestinado DisponibilizarCargaPedidosDestinadoParaSeparacao
BuscarCargaPorTransportador SalvarProduto IniciarViagem FinalizarViagem AtualizarPrevisaoEntrega)";

// SolicitarCancelamentoDoPedido is in the list above too. That is no clash, since names are
// compared within one interface.
const char *const NFeOps = R"(
BuscarNotasFiscaisVinculadas EnviarStreamImagemCanhoto EnviarImagemCanhotoLeituraOCR
EnviarImagemCanhoto BuscarCargasAguardandoNotasFiscais ConfirmarRecebimentoCargaAguardandoNotasFiscais
EnviarArquivoXMLNFe IntegrarNotasFiscais IntegrarNotasFiscaisComAverbacaoeValePedagio
IntegrarNotaFiscal InformarCancelamentoNotaFiscal IntegrarNotaFiscalPorPedido SolicitarNotasFiscais
BuscarCanhotosAvulsos BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario
ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario ExcluirNotaFiscalPorChave
ExcluirNotaFiscal RemoverNotaFiscal InformarNotasFiscaisPorNumeroControle
InformarDadosContabeisNotaFiscal IntegrarDadosNotasFiscais EnviarStreamImagemOcorrencia
EnviarDigitalizacaoCanhoto EnviarImagemOcorrencia BuscarCanhotosNotasFiscaisDigitalizados
ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais BuscarCanhoto BuscarCanhotoPorChaveNFe
SolicitarCancelamentoDoPedido EnvioNFeColeta BuscarNotasPorNumeroCarga EnviarXMLNotaFiscal
VincularNotaFiscal)";

// This list holds 42 names. Adding or dropping one means changing the count in the ICTe row as
// well.
const char *const CTeOps = R"(
BuscarAverbacaoCTes BuscarCTes BuscarCTesTk BuscarCTesPorCarga BuscarCTesPorOcorrencia
BuscarCTesPorBoleto BuscarCTesPorPeriodo BuscarCTesPorPeriodoTk
BuscarCTesComplementaresAguardandoIntegracao ConfirmarIntegracaoCTeComplementar GerarCCe EnviarCCe
ConfirmarRecebimentoCancelamentoCTeComplementar BuscarCTePorProtocolo InformarPrevisaoPagamentoCTe
ConfirmarPagamentoCTe BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta
BuscarTitulosPorPeriodo BuscarCTeCanceladoPorProtocolo ConfirmarConsultaCTeCancelado
BuscarOutrosDocsPorPeriodo BuscarFaturaCTes QuitarTituloCTe BuscarFaturasCTePorProtocolo
BuscarNotaFiscal BuscarCTesFaturadosPendenteDeIntegracao ConfirmarIntegracaoCTeFaturado
VerificarSituacaoCTe EnviarArquivoXMLCTe AnularCTe IntegrarDadosCTesAnteriores IntegrarCTesAnteriores
ReemitirCTesRejeitados RetornarIntegracaoPagamento BuscarCTePorChave EnviarCTeAnterior
EnviarDadosAverbacao BuscarDadosAverbacao SalvarDadosDoMercante IntegrarDadosCTeAnteriores
RealizarAnulacaoGerencial EnviarCTe)";

const char *const MDFeOps = R"(
BuscarMDFes BuscarMDFesPorCarga BuscarMDFesPorPeriodo BuscarMDFePorProtocolo
SolicitarEncerramentoMDFePorChaveCTe EnviarArquivoXMLMDFe ConsultaStatusMDFePorChaveCTe
SolicitarEmissaoMDFe BuscarMDFesPorMDFeManual EnviarMDFeAquaviario AtualizarSituacaoMDFeAquaviario)";

// Two rows use this list, ApisulLog and ApisulLogProd, so an edit here changes what is expected of
// both modules.
const char *const SMPOps = R"(
InsereSMP BuscaSMP BuscaListaSMP CancelaSMP InserePontoSMP FinalizaSMP BuscaTiposCarga BuscaTipoCarga
BuscaSMPPlanoViagem AtualizaPreSMPCarregamento ReprogramaSMP InserePreSMP)";

// The 27 operations of the SOAP port. The HTTP ports offer a subset of them and have their own
// list.
const char *const SiviraSoapOps = R"(
sgrImportarProgramacao sgrAdicionarProgramacao sgrCancelaProgramacao sgrEditarProgramacao
sgrRetornaReservasCliente Autenticar ImportarViagem ImportarVendedor ImportarGerente
ImportarSupervisor ImportarPromotor ImportarMotorista GravarLog ImportarCliente ImportarTransportadora
ImportarProduto RetornarViagemDevolucao CancelarViagem ConsultaIndicadores ImportarRoteiroViagem
RetornarAnomalias RetornarNFsEntregues RetornarStatusVeiculo ConsultarPlacaDisponivel
ImportarViagemFaturada ImportarViagemPlanejada CancelarViagemPlanejada)";

// Eleven names, all found in SiviraSoapOps and in the same relative order. The HttpGet and
// HttpPost rows share them.
const char *const SiviraHttpOps = R"(
sgrCancelaProgramacao sgrRetornaReservasCliente Autenticar GravarLog RetornarViagemDevolucao
CancelarViagem RetornarAnomalias RetornarNFsEntregues RetornarStatusVeiculo
ConsultarPlacaDisponivel CancelarViagemPlanejada)";

// Seven operations that come before the two own ones of ISDMCep and ISDM, which makes nine each.
// The trailing space is needed because the rows append to this text: without it AS_Execute and
// ConsultaCep would run together into one name.
const char *const SDMOpsCommon =
    "AS_ApplyUpdates AS_GetRecords AS_DataRequest AS_GetProviderNames AS_GetParams AS_RowRequest "
    "AS_Execute ";

// What one registered interface should look like. A module with several interfaces has a row for
// each, as WSIntegracaoRavex has three.
struct ExpectedInterface {
    const char *module;
    const char *name;
    // Either the exact namespace or one of the markers RavexUri and ProviderUri, which must be
    // given as those very constants because they are told apart by address.
    const char *nameSpace;
    const char *actionAfterNamespace; // null: no SOAP action
    Style style;
    // Compared with case, so "UTF-8" and "utf-8" are different values here. An empty string means
    // that the binding registers no encoding.
    const char *encoding;
    // Typed by hand beside the list, so that a name lost or added in the long text is noticed even
    // if the registry has the same slip.
    int operationCount;
    // A QString and not a plain pointer, so that a row can join SDMOpsCommon with its own names.
    QString operations;
};

// The 17 rows stand in registration order, since the test pairs row i with interface i. Moving a
// row without moving the registration breaks the comparison for each row in between. The table is
// built on the first call and then shared.
const std::vector<ExpectedInterface> &Catalogue() {
    static const std::vector<ExpectedInterface> rows = {
        {"WSCargas", "ICargas", DotNet, "ICargas/%operationName%", Style::Document, "utf-8", 101,
         CargasOps},
        {"WSNFe", "INFe", DotNet, "INFe/%operationName%", Style::Document, "utf-8", 34, NFeOps},
        {"WSCTe", "ICTe", DotNet, "ICTe/%operationName%", Style::Document, "utf-8", 42, CTeOps},
        {"WSMDFe", "IMDFe", DotNet, "IMDFe/%operationName%", Style::Document, "utf-8", 11, MDFeOps},
        {"ApisulLog", "ISMP", DotNet, "ISMP/%operationName%", Style::Document, "utf-8", 12, SMPOps},
        {"ApisulLogProd", "ISMP", DotNet, "ISMP/%operationName%", Style::Document, "utf-8", 12,
         SMPOps},
        {"WSIntegracaoRavex", "SiviraFullWebServiceSoap", RavexUri, "/%operationName%",
         Style::Document, "utf-8", 27, SiviraSoapOps},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpGet", RavexUri, nullptr, Style::Rpc, "utf-8",
         11, SiviraHttpOps},
        {"WSIntegracaoRavex", "SiviraFullWebServiceHttpPost", RavexUri, nullptr, Style::Rpc,
         "utf-8", 11, SiviraHttpOps},
        {"WS_PamCard", "WSTransacional", ProviderUri, nullptr, Style::Document, "", 1, "execute"},
        {"U_WSIntegracaoCTF", "WsCopiaSoap", DotNet, "%operationName%", Style::Document, "utf-8", 2,
         "ListarTemplatesDisponiveis RecuperarCopia"},
        {"WS_CEP", "ISDMCep", "urn:U_ZEZ-ISDMCep", "#%operationName%", Style::Rpc, "utf-8", 9,
         QString::fromLatin1(SDMOpsCommon) + "ConsultaCep ConsultaEndereco"},
        {"WS_MDE", "ISDM", "urn:U_ZEZ-ISDM", "#%operationName%", Style::Rpc, "utf-8", 9,
         QString::fromLatin1(SDMOpsCommon) + "XmlArmazenado ConsultaNotasDestinadas"},
        {"WSIntegracaoSafeTrace", "LeitorCarnesWS", ProviderUri, nullptr, Style::Document, "UTF-8",
         1, "xml"},
        {"InvoiceCareServices1", "InvoiceCareServicesSoap", DotNet, "%operationName%",
         Style::Document, "utf-8", 2, "ObterDadosNFe ObterListagemNFe"},
        {"U_RoterizacaoVisilogWS", "VisiLog_Rotas_PRO_WSSoap", DotNet, "%operationName%",
         Style::Document, "utf-8", 3, "getRotas deletePedidosLote getRotasPer"},
        {"U_AverbacaoSeguroATM", "ATMWebSvrPortType", "urn:ATMWebSvr", "#%operationName%",
         Style::Rpc, "ISO-8859-1", 7,
         "averbaCTe averbaCTe20 averbaNFe averbaNFe20 averbaATM listaErros AddBackMail"},
    };
    return rows;
}

// Finds the module whose address is the given owner and returns its name. An unknown owner gives
// an empty string, which equals no module name in the table, so the comparison in the test fails
// rather than passing unnoticed.
QString ModuleName(const void *owner) {
    for (BindingModule *m : services::BindingModules())
        if (m == owner) return QString::fromUtf8(m->name);
    return {};
}

QStringList Names(const QString &text) {
    // The raw string lists begin with a line break, which would give an empty first name;
    // SkipEmptyParts drops it. A line break followed by "A B" gives just A and B.
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Checks a namespace as strictly as the row allows: only the ending for RavexUri, only the form
// for ProviderUri, and the full text for the rest.
void ExpectNamespace(const ExpectedInterface &row, const QString &actual) {
    // This compares pointers, not text. A copy of the marker's text at another address would fall
    // through to the exact comparison and fail.
    if (row.nameSpace == RavexUri) {
        EXPECT_TRUE(actual.endsWith(u"/sivirafull/Service.asmx")) << actual.toStdString();
    } else if (row.nameSpace == ProviderUri) {
        EXPECT_TRUE(actual.startsWith(u"http://") && actual != QLatin1String(DotNet))
            << actual.toStdString();
    } else {
        EXPECT_EQ(actual, QLatin1String(row.nameSpace));
    }
}

// Walks the registry and the table side by side. Position matters for interfaces and for
// operations, so a change in registration order fails here even when the contents are the same.
TEST(Catalogue, AfterLoadEqualsTheTableOfBindings) {
    LoadedBindings loaded;
    const auto &interfaces = InvRegistry().Interfaces();
    // Must stop the test when the sizes differ, because the loop uses the registry's index to read
    // the table.
    ASSERT_EQ(interfaces.size(), Catalogue().size());
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        const ExpectedInterface &row = Catalogue()[i];
        const InterfaceEntry &entry = interfaces[i];
        SCOPED_TRACE(row.name);
        // The owner distinguishes the two ISMP rows, whose other expected values are all the same.
        EXPECT_EQ(ModuleName(entry.owner), QLatin1String(row.module));
        EXPECT_EQ(entry.name, QLatin1String(row.name));
        ExpectNamespace(row, entry.nameSpace);
        // The action is the namespace and the suffix joined with nothing between them, so the
        // suffix brings its own "/" or "#" where one is needed: urn:U_ZEZ-ISDMCep gives
        // urn:U_ZEZ-ISDMCep#%operationName%. The actual namespace is used because a row may hold
        // only a marker. The placeholder stays unreplaced in the registry.
        EXPECT_EQ(entry.soapAction, row.actionAfterNamespace
                                        ? entry.nameSpace + QLatin1String(row.actionAfterNamespace)
                                        : QString());
        EXPECT_EQ(entry.style, row.style);
        EXPECT_EQ(entry.encoding, QLatin1String(row.encoding));
        const QStringList expected = Names(row.operations);
        // This checks the table against itself, before the registry comes in, so a wrong hand
        // count is not mistaken for a wrong binding.
        ASSERT_EQ(int(expected.size()), row.operationCount);
        QStringList actual;
        for (const auto &op : entry.operations)
            actual << op.name;
        // List equality covers order as well as content, so two swapped operations fail.
        EXPECT_EQ(actual, expected);
    }
}

// The two styles name their result differently. Document operations register a name of their own,
// while RPC ones register none and leave ResultName to supply it.
TEST(Catalogue, DocumentOperationsNameTheirResultElementOptionalAndNillable) {
    LoadedBindings loaded;
    for (const InterfaceEntry &entry : InvRegistry().Interfaces()) {
        for (const OperationEntry &op : entry.operations) {
            SCOPED_TRACE((entry.name + u'.' + op.name).toStdString());
            if (entry.style == Style::Rpc) {
                // For RPC the registered name is empty and ResultName answers "return" instead.
                // Callers should therefore ask ResultName and not read returnName directly.
                EXPECT_TRUE(op.returnName.isEmpty());
                EXPECT_EQ(ResultName(entry, op.name), QStringLiteral("return"));
                continue;
            }
            // The usual rule appends Result to the operation: BuscarMDFes gives BuscarMDFesResult.
            // WSTransacional is the one document interface here whose element is plain "return".
            const QString expected = entry.name == u"WSTransacional"
                                         ? QStringLiteral("return")
                                         : op.name + QStringLiteral("Result");
            EXPECT_EQ(op.returnName, expected);
            // Optional and nillable are separate settings: the element may be left out, and it may
            // also be present but nil. Both are expected of every document operation.
            EXPECT_TRUE(op.returnOptional);
            EXPECT_TRUE(op.returnNillable);
        }
    }
}

// An identifier repeated by accident would make two interfaces indistinguishable by it. The one
// repetition allowed is ISMP, which two modules register.
TEST(Catalogue, IdentifiersAreDistinctButTheRepeatedSMPBindingSharesOne) {
    LoadedBindings loaded;
    // The anchors demand the whole string, braces included, and the classes admit upper-case hex
    // digits only.
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    std::set<QString> seen;
    int smp = 0;
    for (const InterfaceEntry &entry : InvRegistry().Interfaces()) {
        EXPECT_TRUE(guid.match(entry.identifier).hasMatch()) << entry.identifier.toStdString();
        // The order of the two conditions matters: the counter moves only for ISMP. The first ISMP
        // goes on to the insert below like any other interface, and the second must find its
        // identifier already in the set.
        if (entry.name == u"ISMP" && ++smp == 2) {
            EXPECT_TRUE(seen.count(entry.identifier));
            continue;
        }
        // The second member of insert's result is false when the value was there already, which is
        // how a duplicate shows.
        EXPECT_TRUE(seen.insert(entry.identifier).second) << entry.name.toStdString();
    }
    // Without this count the test would also pass if just one ISMP were registered, and the
    // sharing would go unchecked.
    EXPECT_EQ(smp, 2);
}

// The header is registered per operation and per direction, so each combination is looked up
// separately; a request registration alone would not satisfy the response lookup.
TEST(Catalogue, CopyServiceCarriesSoapLoginOnEveryOperationBothWays) {
    LoadedBindings loaded;
    const InterfaceEntry *copy = InvRegistry().Find(QStringLiteral("WsCopiaSoap"));
    ASSERT_NE(copy, nullptr);
    for (const OperationEntry &op : copy->operations)
        for (bool request : {true, false}) {
            const HeaderEntry *h =
                copy->Header(services::SoapLogin::StaticClass(), op.name, request);
            // An assertion that stops the test, since the next lines read through the pointer.
            ASSERT_NE(h, nullptr) << op.name.toStdString();
            EXPECT_EQ(h->xmlName, QStringLiteral("SoapLogin"));
            // The header element belongs to the service's own namespace, not to that of the SOAP
            // envelope.
            EXPECT_EQ(h->nameSpace, copy->nameSpace);
        }
}

// Checks the XML names under which classes and array types are registered, then a few details that
// envelopes depend on: the item name of responseTO, the fields of NFeStruct and the parameter of
// execute.
TEST(Catalogue, TypesOfTheLookupAndPaymentServices) {
    LoadedBindings loaded;
    const TypeRegistry &types = RemTypeRegistry();
    struct Row {
        // Takes the address of a class's metadata or of an array type. The lookup goes by that
        // reference, not by the XML name.
        TypeRef type;
        const char *xmlName;
        const char *nameSpace; // null: any
    };
    const Row rows[] = {
        {&services::CepStruct::StaticClass(), "CepStruct", "urn:ActionWebService"},
        {&services::CepStructArray(), "CepStructArray", "urn:ActionWebService"},
        {&services::NFeStruct::StaticClass(), "NFeStruct", "urn:U_ZEZ"},
        {&services::NFeStructArray(), "NFeStructArray", "urn:U_ZEZ"},
        {&services::requestTO::StaticClass(), "requestTO", nullptr},
        {&services::fieldTO::StaticClass(), "fieldTO", nullptr},
        {&services::responseTO(), "responseTO", nullptr},
        {&services::ObterDadosNFeResult(), "ObterDadosNFeResult", DotNet},
        {&services::ObterListagemNFeResult(), "ObterListagemNFeResult", DotNet},
    };
    for (const Row &row : rows) {
        const TypeEntry *entry = types.Find(row.type);
        ASSERT_NE(entry, nullptr) << row.xmlName;
        EXPECT_EQ(entry->xmlName, QLatin1String(row.xmlName));
        // The rows for requestTO, fieldTO and responseTO leave the namespace open, and building a
        // string to compare from null would make no sense.
        if (row.nameSpace) {
            EXPECT_EQ(entry->nameSpace, QLatin1String(row.nameSpace));
        }
    }
    // An item name replaces the default one for array elements, so a bare responseTO list is
    // written as repeated "fields" elements.
    EXPECT_EQ(types.ItemName(services::responseTO()), QStringLiteral("fields"));

    const auto &nfe = services::NFeStruct::StaticClass().properties;
    // The size comes first and stops the test on a mismatch, since front and back need a list that
    // is not empty.
    ASSERT_EQ(nfe.size(), 14u);
    // First and last names together with the size catch a property lost at either end and a
    // reversed order, without listing all fourteen.
    EXPECT_EQ(nfe.front().name, QStringLiteral("chave"));
    EXPECT_EQ(nfe.back().name, QStringLiteral("email"));
    // A required property is written even when it holds nothing, so one marked optional by mistake
    // would vanish from the envelope.
    for (const auto &p : nfe)
        EXPECT_FALSE(p.optional) << p.name.toStdString();

    const InterfaceEntry *pamcard = InvRegistry().Find(QStringLiteral("WSTransacional"));
    ASSERT_NE(pamcard, nullptr);
    // The name must be exactly arg0, as that is the part name under which a request to execute is
    // added to a message.
    ASSERT_NE(pamcard->Operation(QStringLiteral("execute"))->Param(QStringLiteral("arg0")),
              nullptr);
}

} // namespace
} // namespace vazod::soap::test
