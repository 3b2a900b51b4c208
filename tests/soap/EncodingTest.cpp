// Envelopes in the interface's registered encoding: the insurance endorsement
// service speaks ISO-8859-1, and accented text must survive the trip both ways.

#include <QStringDecoder>
#include <gtest/gtest.h>

#include "LoadedBindings.h"
#include "XmlOutline.h"
#include "soap/Envelope.h"

namespace vazod::soap::test {
namespace {

const InterfaceEntry &Atm() {
    return *InvRegistry().Find(QStringLiteral("ATMWebSvrPortType"));
}

TEST(Encoding, Latin1EnvelopeWithAccentsRoundTrips) {
    LoadedBindings loaded;
    const QString text = QStringLiteral("Averbação de São João — açúcar, 10 €, 𝄞");
    Message request;
    request.AddText(QStringLiteral("usuario"), QStringLiteral("JOÃO"));
    request.AddText(QStringLiteral("xmlCTe"), text);
    const QByteArray bytes =
        WriteEnvelope(Atm(), QStringLiteral("averbaCTe"), Direction::Request, request);

    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"));
    EXPECT_NE(bytes.indexOf("Averba\xE7\xE3o"), -1) << "ç and ã as single Latin-1 bytes";
    EXPECT_EQ(bytes.indexOf("\xC3\xA7"), -1) << "no UTF-8 sequence";
    // What Latin-1 cannot hold goes as character references, never as '?'.
    EXPECT_NE(bytes.indexOf("&#8212;"), -1);
    EXPECT_NE(bytes.indexOf("&#8364;"), -1);
    EXPECT_NE(bytes.indexOf("&#119070;"), -1);

    const auto outline = Outline(bytes);
    const auto *part = Find(outline, QStringLiteral("Envelope/Body/averbaCTe/xmlCTe"));
    EXPECT_EQ(part->text, text);
    EXPECT_EQ(part->attributes.value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                     QStringLiteral("type")),
              QStringLiteral("xsd:string"));

    Message back = ReadEnvelope(
        Atm(), QStringLiteral("averbaCTe"), Direction::Request, bytes,
        {{QStringLiteral("usuario"), {Kind::Text}}, {QStringLiteral("xmlCTe"), {Kind::Text}}});
    EXPECT_EQ(back.Find(QStringLiteral("usuario"))->Text(), QStringLiteral("JOÃO"));
    EXPECT_EQ(back.Find(QStringLiteral("xmlCTe"))->Text(), text);
}

TEST(Encoding, Latin1ResponseFromTheServiceIsDecoded) {
    LoadedBindings loaded;
    QByteArray response =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<SOAP-ENV:Body><ns1:listaErrosResponse xmlns:ns1=\"urn:ATMWebSvr\">"
        "<return>Averba\xE7\xE3o n\xE3o autorizada</return>"
        "</ns1:listaErrosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    Message back = ReadEnvelope(Atm(), QStringLiteral("listaErros"), Direction::Response, response,
                                {{ResultName(Atm(), QStringLiteral("listaErros")), {Kind::Text}}});
    EXPECT_EQ(back.Find(QStringLiteral("return"))->Text(),
              QStringLiteral("Averbação não autorizada"));
}

} // namespace
} // namespace vazod::soap::test
