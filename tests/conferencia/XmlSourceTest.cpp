// The XML side of the conferência on files a hostile or careless issuer could send:
// a cancellation whose key is not 44 digits is skipped, never a failure of the check.

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "conferencia/XmlSource.h"
#include "core/DateTime.h"

namespace vazod::saidas::conferencia {
namespace {

std::string Cancellation(const std::string &key) {
    return R"(<procEventoNFe versao="1.00" xmlns="http://www.portalfiscal.inf.br/nfe"><evento>
<infEvento Id="x"><tpAmb>1</tpAmb><chNFe>)" +
           key + R"(</chNFe><tpEvento>110111</tpEvento></infEvento></evento>
<retEvento><infEvento><tpAmb>1</tpAmb><cStat>135</cStat></infEvento></retEvento></procEventoNFe>)";
}

TEST(XmlSource, ACancellationOfAMalformedKeyIsSkippedAndAGoodOneStandsForItsInvoice) {
    test::TempDir dir;
    // The issuer's CNPJ and model 55 where a key has them, letters for series and number.
    std::ofstream(dir.path() / "a.xml") << Cancellation("351808"
                                                        "34128745000152"
                                                        "55"
                                                        "ABC"
                                                        "DEFGHIJKL"
                                                        "1"
                                                        "00000000"
                                                        "0");
    std::ofstream(dir.path() / "b.xml") << Cancellation("351808"
                                                        "34128745000152"
                                                        "55"
                                                        "001"
                                                        "000047450"
                                                        "1"
                                                        "00000000"
                                                        "0");
    BookCompany company;
    company.codigoEmpresa = company.empresasAgrupadas = "14";
    company.cnpj = "34128745000152";
    const XmlSource s = ReadXmlSource(dir.path(), company, core::EncodeDate(2018, 1, 1),
                                      core::EncodeDate(2018, 12, 31));
    ASSERT_EQ(s.documents.documents.size(), 1u);
    EXPECT_EQ(s.documents.documents[0].series, 1);
    EXPECT_EQ(s.documents.documents[0].number, 47450);
    EXPECT_EQ(s.documents.documents[0].situation, fiscal::Situation::Cancelled);
    EXPECT_EQ(s.summary.skipped.at("de outro emitente"), 1u);
}

} // namespace
} // namespace vazod::saidas::conferencia
