// The NF-e reader: what it takes from each kind of file, and what it refuses.

#include <gtest/gtest.h>

#include "NfeFixture.h"
#include "fiscal/nfe/NfeReader.h"
#include "fiscal/nfe/NfeRules.h"

using namespace vazod::fiscal;
using namespace vazod::fiscal::nfe;

namespace {

using test::Invoice;
using test::kKey;
using test::Protocol;

} // namespace

TEST(NfeReader, ReadsAnInvoiceWithItsProtocolInCentsAndHundredths) {
    const NfeFileContent c = ReadNfeXml(Invoice(Protocol(100)));
    ASSERT_EQ(c.invoices.size(), 1u);
    const NfeInvoice &inv = c.invoices[0];
    EXPECT_EQ(inv.key, kKey);
    EXPECT_EQ(inv.model, 55);
    EXPECT_EQ(inv.series, 1);
    EXPECT_EQ(inv.number, 47449);
    // The day as the issuer wrote it, not moved to another time zone.
    EXPECT_EQ(inv.issued, vazod::core::EncodeDate(2018, 8, 20));
    EXPECT_EQ(inv.issuer.cnpj, "34128745000152");
    EXPECT_EQ(inv.issuer.city, "São Paulo");
    EXPECT_EQ(inv.recipient.uf, "MG");
    ASSERT_EQ(inv.items.size(), 1u);
    EXPECT_EQ(inv.items[0].pICMS, 1800);
    EXPECT_EQ(inv.items[0].vICMS, 1890);
    EXPECT_EQ(inv.totalInvoice, 11500);
    ASSERT_TRUE(inv.protocol);
    EXPECT_EQ(ProtocolSituation(inv), Situation::Authorised);
}

TEST(NfeReader, ProtocolDecidesTheSituation) {
    struct Case {
        std::string protocol;
        std::optional<Situation> expected;
    };
    const Case cases[] = {
        {Protocol(100), Situation::Authorised},
        {Protocol(150), Situation::Authorised},
        {Protocol(110), Situation::Denied},
        {Protocol(302), Situation::Denied},
        {Protocol(101), Situation::Cancelled},
        {Protocol(204), std::nullopt},                       // a rejection
        {"", std::nullopt},                                  // no protocol at all
        {Protocol(100, std::string(44, '1')), std::nullopt}, // another invoice's protocol
        {Protocol(100, kKey, 2), std::nullopt},              // homologation's protocol
    };
    for (const Case &c : cases) {
        const NfeFileContent content = ReadNfeXml(Invoice(c.protocol));
        EXPECT_EQ(ProtocolSituation(content.invoices.at(0)), c.expected) << c.protocol;
    }
}

TEST(NfeReader, ReadsCancellationEventsAndVoidingResults) {
    const NfeFileContent e = ReadNfeXml(std::string(R"(<procEventoNFe versao="1.00"
        xmlns="http://www.portalfiscal.inf.br/nfe"><evento><infEvento Id="x"><tpAmb>1</tpAmb>
        <chNFe>)") + kKey + R"(</chNFe><tpEvento>110111</tpEvento></infEvento></evento>
        <retEvento><infEvento><tpAmb>1</tpAmb><cStat>135</cStat>
        <dhRegEvento>2018-08-21T10:00:00-03:00</dhRegEvento></infEvento></retEvento></procEventoNFe>)");
    ASSERT_EQ(e.events.size(), 1u);
    EXPECT_EQ(e.events[0].key, kKey); // from the request: the result did not repeat it
    EXPECT_TRUE(IsCancellation(e.events[0]));

    // A voiding result inside a SOAP envelope, as a web service answers.
    const NfeFileContent v =
        ReadNfeXml(R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope">
      <soap:Body><nfeResultMsg><retInutNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe">
      <infInut><tpAmb>1</tpAmb><cStat>102</cStat><cUF>35</cUF><ano>18</ano><CNPJ>34128745000152</CNPJ>
      <mod>55</mod><serie>1</serie><nNFIni>47451</nNFIni><nNFFin>47460</nNFFin>
      <dhRecbto>2018-09-01T08:00:00-03:00</dhRecbto></infInut></retInutNFe></nfeResultMsg>
      </soap:Body></soap:Envelope>)");
    ASSERT_EQ(v.voidings.size(), 1u);
    EXPECT_EQ(v.voidings[0].status, 102);
    EXPECT_EQ(v.voidings[0].first, 47451);
    EXPECT_EQ(v.voidings[0].last, 47460);
    EXPECT_EQ(v.voidings[0].received, vazod::core::EncodeDate(2018, 9, 1));
}

TEST(NfeReader, RefusesHostileAndBrokenInput) {
    const std::string laughs = R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">
        <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">]><lolz>&lol2;</lolz>)";
    const std::string external =
        R"(<?xml version="1.0"?><!DOCTYPE x SYSTEM "http://example.invalid/x.dtd"><x/>)";
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    struct Case {
        std::string name, xml, message;
    };
    const Case cases[] = {
        {"billion laughs", laughs, "DTD"},
        {"external DTD", external, "DTD"},
        {"too deep", deep, "aninhados"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "XML malformado"},
        {"cut short", Invoice(Protocol(100)).substr(0, 400), "XML malformado"},
        {"not a number",
         Invoice(Protocol(100)).replace(Invoice(Protocol(100)).find("100.00"), 6, "1OO.00"),
         "valor inválido em vProd"},
    };
    for (const Case &c : cases) {
        try {
            ReadNfeXml(c.xml);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const vazod::xml::EXmlError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

TEST(NfeReader, StreamsInChunksAndCapsItems) {
    const std::string xml = Invoice(Protocol(100));
    NfeStreamReader reader;
    for (char c : xml)
        reader.Feed(&c, 1, false); // byte by byte: a file of any size in flat memory
    reader.Feed(nullptr, 0, true);
    EXPECT_EQ(reader.Content().invoices.at(0).items.size(), 1u);

    std::string many;
    for (int i = 0; i <= 990; ++i)
        many += "<det nItem=\"" + std::to_string(i + 1) + "\"><prod><CFOP>5102</CFOP></prod></det>";
    EXPECT_THROW(ReadNfeXml(Invoice(Protocol(100), many)), vazod::xml::EXmlError);
}
