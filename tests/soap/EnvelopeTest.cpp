// Envelopes written for the registered operations and read back: an MDF-e with its
// optional elements set and unset, arrays with their item names and the owned
// carrier; the SoapLogin header; required fields written when empty; the payment
// service's key/value lists; faults and malformed values.

#include <gtest/gtest.h>

#include "LoadedBindings.h"
#include "XmlOutline.h"
#include "services/ServiceNamespaces.h"
#include "services/U_WSIntegracaoCTF.h"
#include "services/WSMDFe.h"
#include "services/WS_CEP.h"
#include "services/WS_PamCard.h"
#include "soap/Envelope.h"
#include "soap/SoapError.h"

namespace vazod::soap::test {
namespace {

using services::Empresa2;
using services::MDFe2;

// Turns a missing binding into an exception carrying the requested name, so the failing test says
// which interface was not registered.
const InterfaceEntry &Interface(const char *name) {
    const InterfaceEntry *entry = InvRegistry().Find(QString::fromLatin1(name));
    if (!entry) throw std::runtime_error(name);
    return *entry;
}

// Builds a fresh record with the same values on each call. The round-trip test relies on this: it
// gives one copy away to the message and later makes another to compare with.
std::unique_ptr<MDFe2> SampleMDFe() {
    auto mdfe = std::make_unique<MDFe2>();
    mdfe->Chave.Set(QStringLiteral("35261212345678000190580010000001231000001234"));
    // Two keys that differ in their digits, so that a swapped or repeated item shows in the
    // comparison.
    mdfe->ChavesDeCTe.Set({QStringLiteral("35261299887766000155570010000000011000000011"),
                           QStringLiteral("35261299887766000155570010000000021000000022")});
    (void)mdfe->DataAutorizacao.Set(std::make_unique<TXSDateTime>(
        QDateTime::fromString(QStringLiteral("2026-12-15T10:30:45.123-03:00"), Qt::ISODateWithMs)));
    mdfe->Numero.Set(123);
    mdfe->Protocolo.Set(0); // zero is a value: set means written
    // Includes a negative number and 2147483647, the largest 32-bit integer, to cover the range
    // and the sign.
    mdfe->ProtocolosDeCTe.Set({7, -1, 2147483647});
    mdfe->StatusMDFe.Set(services::StatusMDFe::Autorizado);
    // The carrier is handed over with std::move below, so it must be filled in first. NomeFantasia
    // stays unset to test an absent element inside a nested object.
    auto carrier = std::make_unique<Empresa2>();
    carrier->CNPJ.Set(QStringLiteral("12345678000190"));
    // The ampersand and angle brackets must be escaped in the XML, and the accented letter must
    // survive the encoding.
    carrier->RazaoSocial.Set(QStringLiteral("Transportes Ágil & Cia <Ltda>"));
    carrier->TipoPessoa.Set(services::TipoPessoa::Juridica);
    (void)mdfe->TransportadoraEmitente.Set(std::move(carrier));
    mdfe->UFOrigem.Set(QStringLiteral("SP"));
    mdfe->XML.Set(QString()); // set to empty: written as an empty element
    return mdfe;
}

// Checks the written XML by path first and the object read back second. A mistake made alike by
// writer and reader would pass the second part but not the first.
TEST(Envelope, MDFeRoundTripsWithOptionalElementsArraysAndTheCarrier) {
    LoadedBindings loaded;
    const InterfaceEntry &imdfe = Interface("IMDFe");
    const QString result = ResultName(imdfe, QStringLiteral("BuscarMDFePorProtocolo"));
    ASSERT_EQ(result, QStringLiteral("BuscarMDFePorProtocoloResult"));
    Message response;
    // The message takes over the sample, so nothing of it is left here to compare with afterwards.
    response.AddObject(result, SampleMDFe());
    const QByteArray bytes = WriteEnvelope(imdfe, QStringLiteral("BuscarMDFePorProtocolo"),
                                           Direction::Response, response);

    const auto outline = Outline(bytes);
    const QString base = QStringLiteral("Envelope/Body/BuscarMDFePorProtocoloResponse/") + result;
    // MDFe fields, array items and the carrier's fields live in three different namespaces, each
    // checked below.
    const QString mdfeNs = services::ns::DataContract("Dominio.ObjetosDeValor.MDFe");
    struct Expect {
        const char *path; // below the result element
        // Zero means that the element must be absent, which is different from present and empty:
        // XML expects a count of 1 with an empty text.
        int count;
        const char *text; // null: not checked
    };
    // For the arrays the count is that of the items, and the text is that of the first one: three
    // integers, starting with 7.
    const Expect expected[] = {
        {"/Chave", 1, "35261212345678000190580010000001231000001234"},
        {"/ChavesDeCTe/string", 2, "35261299887766000155570010000000011000000011"},
        {"/DataAutorizacao", 1, "2026-12-15T10:30:45.123-03:00"},
        {"/Numero", 1, "123"},
        {"/Protocolo", 1, "0"},
        {"/ProtocolosDeCTe/int", 3, "7"},
        {"/StatusMDFe", 1, "Autorizado"},
        {"/TransportadoraEmitente/CNPJ", 1, "12345678000190"},
        {"/TransportadoraEmitente/RazaoSocial", 1, "Transportes Ágil & Cia <Ltda>"},
        {"/TransportadoraEmitente/TipoPessoa", 1, "Juridica"},
        {"/TransportadoraEmitente/NomeFantasia", 0, nullptr},
        {"/UFOrigem", 1, "SP"},
        {"/XML", 1, ""},
        // Never set: not written.
        {"/DataEmissao", 0, nullptr},
        {"/PDF", 0, nullptr},
        {"/ProtocoloAutorizacao", 0, nullptr},
        {"/Serie", 0, nullptr},
        {"/UFDestino", 0, nullptr},
        {"/XMLAutorizacao", 0, nullptr},
    };
    for (const Expect &e : expected) {
        const QString path = base + QLatin1String(e.path);
        EXPECT_EQ(CountPath(outline, path), e.count) << e.path;
        // With a count of zero there is no element to look up, so the text is read only where one
        // is expected.
        if (e.count && e.text) {
            EXPECT_EQ(Find(outline, path)->text, QString::fromUtf8(e.text)) << e.path;
        }
    }
    EXPECT_EQ(Find(outline, base + QStringLiteral("/Chave"))->nameSpace, mdfeNs);
    // The array itself belongs to the MDFe namespace, but its items belong to the serialization
    // arrays one.
    EXPECT_EQ(Find(outline, base + QStringLiteral("/ChavesDeCTe/string"))->nameSpace,
              services::ns::SerializationArrays());
    EXPECT_EQ(Find(outline, base + QStringLiteral("/TransportadoraEmitente/CNPJ"))->nameSpace,
              services::ns::DataContract("Dominio.ObjetosDeValor.Embarcador.Pessoas"));

    Message back =
        ReadEnvelope(imdfe, QStringLiteral("BuscarMDFePorProtocolo"), Direction::Response, bytes,
                     {{result, {Kind::Object, &MDFe2::StaticClass}}});
    const MDFe2 *read = back.Object<MDFe2>(result);
    ASSERT_NE(read, nullptr);
    // A second sample stands in for the one that was moved into the message.
    const auto original = SampleMDFe();
    EXPECT_EQ(read->Chave(), original->Chave());
    EXPECT_EQ(read->ChavesDeCTe(), original->ChavesDeCTe());
    // Optional objects are held by pointer, and null would mean that the element was not read, so
    // the test stops before using it.
    ASSERT_NE(read->DataAutorizacao(), nullptr);
    EXPECT_EQ(read->DataAutorizacao()->AsDateTime(), original->DataAutorizacao()->AsDateTime());
    // QDateTime equality compares moments, so 13:30:45.123 in UTC would pass the line above. The
    // offset of -10800 seconds is therefore checked separately.
    EXPECT_EQ(read->DataAutorizacao()->AsDateTime().offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(read->Numero(), 123);
    // Asks whether the field was set and not only for its value, as an unset number could also
    // read as 0.
    EXPECT_TRUE(read->Protocolo.Specified());
    EXPECT_EQ(read->ProtocolosDeCTe(), original->ProtocolosDeCTe());
    EXPECT_EQ(read->StatusMDFe(), services::StatusMDFe::Autorizado);
    ASSERT_NE(read->TransportadoraEmitente(), nullptr);
    EXPECT_EQ(read->TransportadoraEmitente()->RazaoSocial(),
              original->TransportadoraEmitente()->RazaoSocial());
    EXPECT_EQ(read->TransportadoraEmitente()->TipoPessoa(), services::TipoPessoa::Juridica);
    EXPECT_FALSE(read->TransportadoraEmitente()->NomeFantasia.Specified());
    // Set but empty must stay distinct from never set: the empty element comes back as specified,
    // with empty text.
    EXPECT_TRUE(read->XML.Specified());
    EXPECT_TRUE(read->XML().isEmpty());
    // A braced list of addresses needs one common type, which these five fields share. Serie is
    // checked on its own below.
    for (const auto *unset : {&read->DataEmissao, &read->PDF, &read->ProtocoloAutorizacao,
                              &read->UFDestino, &read->XMLAutorizacao})
        EXPECT_FALSE(unset->Specified());
    EXPECT_FALSE(read->Serie.Specified());
}

// Covers both directions of every operation, since the header registration is looked up for each
// of them.
TEST(Envelope, SoapLoginTravelsInTheHeaderOfEveryCopyServiceOperation) {
    LoadedBindings loaded;
    const InterfaceEntry &copy = Interface("WsCopiaSoap");
    for (const OperationEntry &op : copy.operations) {
        for (Direction direction : {Direction::Request, Direction::Response}) {
            SCOPED_TRACE(op.name.toStdString());
            Message message;
            // Built anew in each pass because AddHeader takes ownership and leaves the pointer
            // empty.
            auto login = std::make_unique<services::SoapLogin>();
            login->login.Set(QStringLiteral("integracao"));
            login->senha.Set(QStringLiteral("s3nh@"));
            message.AddHeader(std::move(login));
            const QByteArray bytes = WriteEnvelope(copy, op.name, direction, message);
            const auto outline = Outline(bytes);
            const auto *header = Find(outline, QStringLiteral("Envelope/Header/SoapLogin"));
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->nameSpace, copy.nameSpace);
            EXPECT_EQ(Find(outline, QStringLiteral("Envelope/Header/SoapLogin/login"))->text,
                      QStringLiteral("integracao"));

            // No part specifications are passed: the header is recognised through the interface's
            // registration, not through the caller's list.
            Message back = ReadEnvelope(copy, op.name, direction, bytes, {});
            const auto *read = back.Header<services::SoapLogin>();
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->senha(), QStringLiteral("s3nh@"));
        }
    }
}

// SoapLogin is registered for the copy service but not for IMDFe. The writer must throw, not send
// the header unannounced or drop it silently.
TEST(Envelope, AHeaderNotRegisteredForTheInterfaceIsRefused) {
    LoadedBindings loaded;
    Message message;
    message.AddHeader(std::make_unique<services::SoapLogin>());
    EXPECT_THROW(WriteEnvelope(Interface("IMDFe"), QStringLiteral("BuscarMDFes"),
                               Direction::Request, message),
                 ESOAPError);
}

TEST(Envelope, CopyParametersAreRequiredAndAlwaysWritten) {
    LoadedBindings loaded;
    Message request;
    // Nothing is set on the object, so whatever appears in the output is there because the fields
    // are required.
    request.AddObject(QStringLiteral("parametros"), std::make_unique<services::ParametrosCopia>());
    const auto outline = Outline(WriteEnvelope(
        Interface("WsCopiaSoap"), QStringLiteral("RecuperarCopia"), Direction::Request, request));
    // An unset required number is written as 0. This is the opposite of the optional fields of an
    // MDF-e, which are left out when unset.
    for (const char *field : {"Ponteiro", "CodTemplate", "QtdRegistro"})
        EXPECT_EQ(Find(outline, QStringLiteral("Envelope/Body/RecuperarCopia/parametros/") +
                                    QLatin1String(field))
                      ->text,
                  QStringLiteral("0"));
}

// Sends an array with one untouched structure and one partly filled, to show that required fields
// are written in both and that the empty item keeps its place.
TEST(Envelope, CepStructWritesItsRequiredFieldsWhenEmpty) {
    LoadedBindings loaded;
    const InterfaceEntry &cep = Interface("ISDMCep");
    Message response;
    std::vector<std::unique_ptr<TRemotable>> found;
    // All six fields of this first item stay unset.
    found.push_back(std::make_unique<services::CepStruct>());
    auto full = std::make_unique<services::CepStruct>();
    full->cep.Set(QStringLiteral("01310-100"));
    full->nome_munic.Set(QStringLiteral("São Paulo"));
    found.push_back(std::move(full));
    const QString result = ResultName(cep, QStringLiteral("ConsultaCep"));
    // The array type goes along with the items, because the vector holds only base class pointers
    // and does not say what the array is called.
    response.AddObjects(result, services::CepStructArray(), std::move(found));
    const QByteArray bytes =
        WriteEnvelope(cep, QStringLiteral("ConsultaCep"), Direction::Response, response);

    const auto outline = Outline(bytes);
    const QString items = QStringLiteral("Envelope/Body/ConsultaCepResponse/return/item/");
    // Each field must occur twice, once per item. A count of 1 would mean that the untouched
    // structure, or the unset fields of the other, had been skipped.
    for (const char *field : {"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"})
        EXPECT_EQ(CountPath(outline, items + QLatin1String(field)), 2) << field;
    const auto *array = Find(outline, QStringLiteral("Envelope/Body/ConsultaCepResponse/return"));
    // The value has the form prefix:CepStruct[2], with the number of items in brackets. Only the
    // end is compared, as the prefix is the writer's choice.
    EXPECT_TRUE(array->attributes
                    .value(QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"),
                           QStringLiteral("arrayType"))
                    .endsWith(u":CepStruct[2]"));
    // The wrapper of a response is the operation's name with Response added, in the interface's
    // namespace.
    const auto *body = Find(outline, QStringLiteral("Envelope/Body/ConsultaCepResponse"));
    EXPECT_EQ(body->nameSpace, QStringLiteral("urn:U_ZEZ-ISDMCep"));

    Message back =
        ReadEnvelope(cep, QStringLiteral("ConsultaCep"), Direction::Response, bytes,
                     {{result, {Kind::Array, nullptr, nullptr, &services::CepStructArray()}}});
    // The part's storage is a variant, and std::get throws if the reader stored anything but a
    // list of children.
    auto &list = std::get<ChildrenBase>(back.Find(result)->storage);
    ASSERT_EQ(list.Count(), 2u);
    // Index 1 is the filled structure, so this also proves that the empty one was kept before it.
    // The cast relies on the array type given above, whose items are CepStruct.
    EXPECT_EQ(static_cast<services::CepStruct *>(list.At(1))->nome_munic(),
              QStringLiteral("São Paulo"));
}

// Fields travel in two shapes: in the request as a list property of an object, in the response as
// a bare array. Both end up as repeated "fields" elements, but by different rules.
TEST(Envelope, PaymentRequestAndResponseCarryKeyValueFields) {
    LoadedBindings loaded;
    const InterfaceEntry &pamcard = Interface("WSTransacional");
    auto request = std::make_unique<services::requestTO>();
    request->context.Set(QStringLiteral("FindCard"));
    for (const char *key : {"viagem.id", "viagem.documento.qtde"}) {
        auto field = std::make_unique<services::fieldTO>();
        field->key.Set(QLatin1String(key));
        field->value.Set(QStringLiteral("1"));
        // The list takes ownership of the field, so its key and value are set before this call.
        request->fields.Add(std::move(field));
    }
    Message message;
    message.AddObject(QStringLiteral("arg0"), std::move(request));
    const QByteArray bytes =
        WriteEnvelope(pamcard, QStringLiteral("execute"), Direction::Request, message);
    const auto outline = Outline(bytes);
    // Without a registered item name, the items repeat the property's element.
    EXPECT_EQ(CountPath(outline, QStringLiteral("Envelope/Body/execute/arg0/fields/key")), 2);
    EXPECT_NE(QString::fromUtf8(bytes).indexOf(u"encoding=\"UTF-8\""), -1)
        << "no encoding registered: UTF-8";

    Message back =
        ReadEnvelope(pamcard, QStringLiteral("execute"), Direction::Request, bytes,
                     {{QStringLiteral("arg0"), {Kind::Object, &services::requestTO::StaticClass}}});
    const auto *read = back.Object<services::requestTO>(QStringLiteral("arg0"));
    ASSERT_NE(read, nullptr);
    // The count is checked first because the next line reads the second item.
    ASSERT_EQ(read->fields.Count(), 2u);
    // The second key shows that the items kept their order.
    EXPECT_EQ(read->fields[1]->key(), QStringLiteral("viagem.documento.qtde"));

    Message response;
    std::vector<std::unique_ptr<TRemotable>> answer;
    auto status = std::make_unique<services::fieldTO>();
    status->key.Set(QStringLiteral("mensagem.codigo"));
    status->value.Set(QStringLiteral("0"));
    answer.push_back(std::move(status));
    // responseTO is an array type with the registered item name "fields", so the items stand
    // directly below "return", with no object between.
    response.AddObjects(ResultName(pamcard, QStringLiteral("execute")), services::responseTO(),
                        std::move(answer));
    const auto answered =
        Outline(WriteEnvelope(pamcard, QStringLiteral("execute"), Direction::Response, response));
    EXPECT_EQ(
        Find(answered, QStringLiteral("Envelope/Body/executeResponse/return/fields/key"))->text,
        QStringLiteral("mensagem.codigo"));
}

// A fault does not come back as a message: ReadEnvelope throws, and the exception carries what the
// service said.
TEST(Envelope, FaultIsRaisedWithItsCodeAndText) {
    LoadedBindings loaded;
    // The fault uses the prefix s and no detail element, so the reader cannot depend on a fixed
    // prefix or on details being there.
    const QByteArray fault = R"(<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault>
<faultcode>s:Client</faultcode><faultstring>Token inválido</faultstring></s:Fault></s:Body></s:Envelope>)";
    try {
        ReadEnvelope(Interface("IMDFe"), QStringLiteral("BuscarMDFes"), Direction::Response, fault,
                     {});
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "no exception";
    } catch (const ERemotableException &e) {
        // The code keeps its prefix as received, so callers comparing codes must allow for it.
        EXPECT_EQ(e.FaultCode(), QStringLiteral("s:Client"));
        EXPECT_EQ(e.FaultString(), QStringLiteral("Token inválido"));
    }
}

// Each case holds one defect. The reader must throw for all of them, so a caller never gets a
// message filled only up to the bad value.
TEST(Envelope, MalformedInputIsAnErrorNotAPartialMessage) {
    LoadedBindings loaded;
    const InterfaceEntry &imdfe = Interface("IMDFe");
    const std::vector<PartSpec> parts = {
        {QStringLiteral("BuscarMDFesResult"), {Kind::Object, &MDFe2::StaticClass}}};
    // The opening of the envelope is the same for all cases, which keeps each body down to the
    // part that is wrong.
    const char *const env =
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)";
    const struct {
        const char *why;
        QByteArray body;
    } cases[] = {
        {"number", "<BuscarMDFesResponse><BuscarMDFesResult><Numero>12a</Numero></"
                   "BuscarMDFesResult></BuscarMDFesResponse>"},
        {"enumeration", "<BuscarMDFesResponse><BuscarMDFesResult><StatusMDFe>Perdido</StatusMDFe></"
                        "BuscarMDFesResult></BuscarMDFesResponse>"},
        {"date-time", "<BuscarMDFesResponse><BuscarMDFesResult><DataAutorizacao>ontem</"
                      "DataAutorizacao></BuscarMDFesResult></BuscarMDFesResponse>"},
        {"other operation", "<BuscarMDFesPorCargaResponse/>"},
        {"truncated", "<BuscarMDFesResponse><BuscarMDFesResult><Numero>1</Num"},
    };
    for (const auto &c : cases) {
        // The truncated case gets no closing tags, so its input ends in the middle of one. The
        // others are closed properly and fail only for their own reason. Making a std::string of
        // the literal compares the text and not the addresses.
        const QByteArray bytes =
            QByteArray(env) + c.body +
            (c.why == std::string("truncated") ? "" : "</s:Body></s:Envelope>");
        // The parts stay the same for each case, including the one whose wrapper belongs to
        // another operation: well-formed XML is not enough if the element is not the expected
        // response.
        EXPECT_THROW(
            ReadEnvelope(imdfe, QStringLiteral("BuscarMDFes"), Direction::Response, bytes, parts),
            ESOAPError)
            << c.why;
    }
}

} // namespace
} // namespace vazod::soap::test

namespace vazod::soap::test {
namespace {

// A binding of our own whose streamed parameter lives in the WCF message namespace.
BindingModule &StreamBinding() {
    // Static, so that each call returns the same object: the test registers and unregisters the
    // module through two separate calls.
    static BindingModule module{
        "StreamBinding",
        {{"IStream",
          "{00000000-0000-0000-0000-000000000001}",
          services::ns::DotNetDefault(),
          services::ns::DotNetDefault() + QStringLiteral("IStream/%operationName%"),
          Style::Document,
          "utf-8",
          {"Enviar"},
          "",
          {{"Enviar", "imagem", R"([Namespace="http://schemas.microsoft.com/Message"])", true}}}},
        {},
        {},
        {}};
    return module;
}

// Only imagem is registered with a namespace of its own. A part without such an entry must fall
// back to the interface's namespace, and both are written in one request to show the difference.
TEST(Envelope, AParameterRegisteredInAnotherNamespaceIsWrittenInIt) {
    // This test does not use LoadedBindings. It registers its module itself and so has to remove
    // it again at the end.
    RegisterBindingModule(StreamBinding());
    const InterfaceEntry &intf = *InvRegistry().Find(QStringLiteral("IStream"));
    EXPECT_TRUE(
        intf.Operation(QStringLiteral("Enviar"))->Param(QStringLiteral("imagem"))->nillable);
    Message message;
    message.AddText(QStringLiteral("imagem"), QStringLiteral("iVBORw0KGgo="));
    // The binding has no entry for nome, yet it is written all the same, in the default namespace.
    message.AddText(QStringLiteral("nome"), QStringLiteral("canhoto.png"));
    const auto outline =
        Outline(WriteEnvelope(intf, QStringLiteral("Enviar"), Direction::Request, message));
    EXPECT_EQ(Find(outline, QStringLiteral("Envelope/Body/Enviar/imagem"))->nameSpace,
              services::ns::WcfMessage());
    EXPECT_EQ(Find(outline, QStringLiteral("Envelope/Body/Enviar/nome"))->nameSpace,
              services::ns::DotNetDefault());
    // The registry is shared state. An interface left behind would upset a test that expects an
    // exact set of interfaces, if it ran later in the same process.
    UnregisterBindingModule(StreamBinding());
    // Looks the name up again to prove that unregistering the module removed its interface too.
    EXPECT_EQ(InvRegistry().Find(QStringLiteral("IStream")), nullptr);
}

} // namespace
} // namespace vazod::soap::test
