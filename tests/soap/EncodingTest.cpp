// Envelopes in the interface's registered encoding: the insurance endorsement
// service speaks ISO-8859-1, and accented text must survive the trip both ways.

#include <QStringDecoder>
#include <gtest/gtest.h>

#include "LoadedBindings.h"
#include "XmlOutline.h"
#include "soap/Envelope.h"

namespace vazod::soap::test {
namespace {

// Needs the bindings to be loaded already, because the result of the lookup is dereferenced at
// once. Each test here creates LoadedBindings before calling it.
const InterfaceEntry &Atm() {
    return *InvRegistry().Find(QStringLiteral("ATMWebSvrPortType"));
}

TEST(Encoding, Latin1EnvelopeWithAccentsRoundTrips) {
    LoadedBindings loaded;
    // The sample mixes letters that Latin-1 can hold with three characters that it cannot: the
    // long dash, the euro sign and a musical clef beyond the 16-bit range.
    const QString text = QStringLiteral("Averbação de São João — açúcar, 10 €, 𝄞");
    Message request;
    request.AddText(QStringLiteral("usuario"), QStringLiteral("JOÃO"));
    request.AddText(QStringLiteral("xmlCTe"), text);
    const QByteArray bytes =
        WriteEnvelope(Atm(), QStringLiteral("averbaCTe"), Direction::Request, request);

    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"));
    // In Latin-1 ç is the byte E7 and ã is E3. The letter o after them is no hex digit, so it ends
    // the second escape.
    EXPECT_NE(bytes.indexOf("Averba\xE7\xE3o"), -1) << "ç and ã as single Latin-1 bytes";
    // C3 A7 is ç in UTF-8. Finding it would mean that the declaration names one encoding and the
    // bytes use another.
    EXPECT_EQ(bytes.indexOf("\xC3\xA7"), -1) << "no UTF-8 sequence";
    // What Latin-1 cannot hold goes as character references, never as '?'.
    EXPECT_NE(bytes.indexOf("&#8212;"), -1);
    // The euro sign is U+20AC, decimal 8364. Latin-1 has no place for it, although the similar
    // Windows-1252 does.
    EXPECT_NE(bytes.indexOf("&#8364;"), -1);
    // The clef is U+1D11E, decimal 119070. QString stores it as two surrogates, which must be
    // joined into one reference, as a reference to a lone surrogate is not valid XML.
    EXPECT_NE(bytes.indexOf("&#119070;"), -1);

    const auto outline = Outline(bytes);
    const auto *part = Find(outline, QStringLiteral("Envelope/Body/averbaCTe/xmlCTe"));
    // Parsing turns the references back into characters, so the text must equal the original and
    // show no trace of the escapes.
    EXPECT_EQ(part->text, text);
    // The RPC part carries its schema type in an xsi:type attribute, found by namespace and not by
    // prefix.
    EXPECT_EQ(part->attributes.value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                     QStringLiteral("type")),
              QStringLiteral("xsd:string"));

    // The reader is told which parts to expect and of what kind.
    Message back = ReadEnvelope(
        Atm(), QStringLiteral("averbaCTe"), Direction::Request, bytes,
        {{QStringLiteral("usuario"), {Kind::Text}}, {QStringLiteral("xmlCTe"), {Kind::Text}}});
    EXPECT_EQ(back.Find(QStringLiteral("usuario"))->Text(), QStringLiteral("JOÃO"));
    EXPECT_EQ(back.Find(QStringLiteral("xmlCTe"))->Text(), text);
}

TEST(Encoding, Latin1ResponseFromTheServiceIsDecoded) {
    LoadedBindings loaded;
    // Written by hand with raw Latin-1 bytes, so decoding is tested apart from the writer: an
    // error shared by writer and reader would cancel out in a round trip.
    QByteArray response =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<SOAP-ENV:Body><ns1:listaErrosResponse xmlns:ns1=\"urn:ATMWebSvr\">"
        "<return>Averba\xE7\xE3o n\xE3o autorizada</return>"
        "</ns1:listaErrosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    // The operation is RPC style, so ResultName yields "return", the element used in the response
    // above.
    Message back = ReadEnvelope(Atm(), QStringLiteral("listaErros"), Direction::Response, response,
                                {{ResultName(Atm(), QStringLiteral("listaErros")), {Kind::Text}}});
    EXPECT_EQ(back.Find(QStringLiteral("return"))->Text(),
              QStringLiteral("Averbação não autorizada"));
}

} // namespace
} // namespace vazod::soap::test

namespace vazod::soap::test {
namespace {

// Each plain kind and XML Schema object travels with its schema type and comes back equal.
TEST(Encoding, ScalarPartsRoundTripWithTheirSchemaTypes) {
    LoadedBindings loaded;
    Message message;
    // The smallest 32-bit integer. It is written as a subtraction because 2147483648 does not fit
    // an int before the minus sign is applied.
    message.Add(QStringLiteral("inteiro"), {Kind::Int32}).storage = qint32(-2147483647 - 1);
    // This is 2^53 + 1, the first positive integer that a double cannot hold. A detour through
    // double would turn it into 9007199254740992.
    message.Add(QStringLiteral("longo"), {Kind::Int64}).storage = qint64(9007199254740993LL);
    message.Add(QStringLiteral("real"), {Kind::Double}).storage = 0.1;
    message.Add(QStringLiteral("sim"), {Kind::Boolean}).storage = true;
    // The decimal is given as text and compared as text, so its digits need not survive a binary
    // fraction.
    message.AddObject(QStringLiteral("valor"),
                      std::make_unique<TXSDecimal>(QStringLiteral("1234567890123.45")));
    // Seven milliseconds test the padding: the fraction must read .007, not .7, and UTC must come
    // out as Z.
    message.AddObject(QStringLiteral("quando"),
                      std::make_unique<TXSDateTime>(
                          QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 7), Qt::UTC)));
    const QByteArray bytes =
        WriteEnvelope(Atm(), QStringLiteral("averbaATM"), Direction::Request, message);

    const auto outline = Outline(bytes);
    // The written text is checked as well as the value read back, since a wrong form that the
    // reader happens to accept would pass the round trip alone.
    const struct {
        const char *part;
        const char *type;
        const char *text;
    } expected[] = {
        {"inteiro", "xsd:int", "-2147483648"},
        {"longo", "xsd:long", "9007199254740993"},
        {"real", "xsd:double", "0.1"},
        {"sim", "xsd:boolean", "true"},
        {"valor", "xsd:decimal", "1234567890123.45"},
        {"quando", "xsd:dateTime", "2026-01-31T23:59:59.007Z"},
    };
    for (const auto &e : expected) {
        const auto *element =
            Find(outline, QStringLiteral("Envelope/Body/averbaATM/") + QLatin1String(e.part));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text, QLatin1String(e.text)) << e.part;
        EXPECT_EQ(
            element->attributes.value(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                                      QStringLiteral("type")),
            QLatin1String(e.type))
            << e.part;
    }

    // Objects need their class besides the kind, so that the reader knows what to create; plain
    // kinds need nothing more.
    Message back =
        ReadEnvelope(Atm(), QStringLiteral("averbaATM"), Direction::Request, bytes,
                     {{QStringLiteral("inteiro"), {Kind::Int32}},
                      {QStringLiteral("longo"), {Kind::Int64}},
                      {QStringLiteral("real"), {Kind::Double}},
                      {QStringLiteral("sim"), {Kind::Boolean}},
                      {QStringLiteral("valor"), {Kind::Object, &TXSDecimal::StaticClass}},
                      {QStringLiteral("quando"), {Kind::Object, &TXSDateTime::StaticClass}}});
    // std::get throws if the storage holds another alternative, so this checks the stored type
    // together with the value.
    EXPECT_EQ(std::get<qint32>(back.Find(QStringLiteral("inteiro"))->storage), -2147483647 - 1);
    EXPECT_EQ(std::get<qint64>(back.Find(QStringLiteral("longo"))->storage), 9007199254740993LL);
    // Exact equality is intended: the text 0.1 must give back the very same double.
    EXPECT_EQ(std::get<double>(back.Find(QStringLiteral("real"))->storage), 0.1);
    EXPECT_TRUE(std::get<bool>(back.Find(QStringLiteral("sim"))->storage));
    EXPECT_EQ(back.Object<TXSDecimal>(QStringLiteral("valor"))->DecimalString(),
              QStringLiteral("1234567890123.45"));
    EXPECT_EQ(back.Object<TXSDateTime>(QStringLiteral("quando"))->AsDateTime(),
              QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 7), Qt::UTC));
}

} // namespace
} // namespace vazod::soap::test
