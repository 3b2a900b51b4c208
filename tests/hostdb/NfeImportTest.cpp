// import-nfe on the writer of imported files, on both engines: one transaction and
// one row of zovir_ari.arquivo_importado per file, a file loaded before left out
// (or replaced when asked), an invoice whose number the stand-in holds left as it
// is, an event that cancels an invoice of an earlier load, a zip of two issuers
// loaded as one load per issuer. The PostgreSQL cases skip without a server.

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <string>

#include "ImportStandIn.h"
#include "importer/ImportSql.h"
#include "nfe_import/NfeImport.h"

namespace vazod::hostdb {
namespace {

namespace fs = std::filesystem;

// An access key of issuer 34128745000152 (SP), NF-e series 1, number `n`.
std::string Key(int n, const std::string &cnpj = "34128745000152") {
    std::string number = std::to_string(n);
    number.insert(0, 9 - number.size(), '0');
    return "351808" + cnpj + "55001" + number + "1000000000";
}

std::string Invoice(int n, const std::string &cnpj = "34128745000152") {
    const std::string key = Key(n, cnpj);
    return R"(<nfeProc versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><NFe>
<infNFe Id="NFe)" +
           key + R"(" versao="4.00"><ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>)" +
           std::to_string(n) + R"(</nNF>
<dhEmi>2018-08-20T10:00:00-03:00</dhEmi><tpNF>1</tpNF><tpAmb>1</tpAmb></ide>
<emit><CNPJ>)" +
           cnpj +
           R"(</CNPJ><xNome>Alimentos Ltda.</xNome><enderEmit><UF>SP</UF></enderEmit>
<IE>123456789</IE><CRT>3</CRT></emit><dest><CPF>12345678909</CPF><enderDest><UF>SP</UF></enderDest></dest>
<det nItem="1"><prod><cProd>A1</cProd><xProd>Café</xProd><CFOP>5102</CFOP><uCom>KG</uCom>
<qCom>1.0000</qCom><vUnCom>100.00</vUnCom><vProd>100.00</vProd><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>18.00</pICMS>
<vICMS>18.00</vICMS></ICMS00></ICMS></imposto></det>
<total><ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vProd>100.00</vProd><vNF>100.00</vNF></ICMSTot></total>
</infNFe></NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><chNFe>)" +
           key + R"(</chNFe><nProt>1</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>)";
}

std::string Cancellation(int n) {
    return R"(<procEventoNFe versao="1.00" xmlns="http://www.portalfiscal.inf.br/nfe"><evento>
<infEvento Id="x"><tpAmb>1</tpAmb><chNFe>)" +
           Key(n) + R"(</chNFe><tpEvento>110111</tpEvento></infEvento></evento>
<retEvento><infEvento><tpAmb>1</tpAmb><cStat>135</cStat></infEvento></retEvento></procEventoNFe>)";
}

class NfeImportTest : public test::ImportStandIn {
  protected:
    void SetUp() override {
        ImportStandIn::SetUp();
        if (IsSkipped()) return;
        fs::create_directories(Xml());
    }

    fs::path Xml() const { return dir_.path() / "xml"; }
    void Write(const std::string &name, const std::string &text) {
        std::ofstream(Xml() / name) << text;
    }
    NfeImportSummary Import(WhenLoadedBefore policy = WhenLoadedBefore::Refuse) {
        return ImportNfe(url_, {Xml().string()}, policy);
    }
    std::int64_t Count(const std::string &sql) { return importsql::Number(Db(), sql); }
    std::int64_t Documents(char situacao) {
        return Count(std::string("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida WHERE "
                                 "situacao_nfe = '") +
                     situacao + "'");
    }
};

TEST_P(NfeImportTest, EachFileIsOneLoadAndALoadedFileIsLeftOutUnlessReplaced) {
    Write("a.xml", Invoice(1));
    Write("b.xml", Invoice(2));
    Write("c-evento.xml", Cancellation(2)); // cancels an invoice of this run: no load of its own
    NfeImportSummary s = Import();
    EXPECT_EQ(s.invoices, 2u);
    EXPECT_EQ(s.cancelled, 1u);
    EXPECT_EQ(s.filesLoaded, 2u);
    EXPECT_EQ(s.companiesCreated, 1u);
    EXPECT_TRUE(s.refused.empty());
    EXPECT_EQ(Documents('A'), 1);
    EXPECT_EQ(Documents('C'), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.arquivo_importado WHERE tipo = 'NFE'"), 2);

    // Again: both files were loaded before; the stand-in is as it was.
    s = Import();
    EXPECT_EQ(s.invoices, 0u);
    ASSERT_EQ(s.refused.size(), 2u);
    EXPECT_NE(s.refused[0].find("--substituir"), std::string::npos) << s.refused[0];
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 2);

    // Replaced: the earlier loads go, the files load again in their place.
    s = Import(WhenLoadedBefore::Replace);
    EXPECT_EQ(s.invoices, 2u);
    EXPECT_TRUE(s.refused.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.arquivo_importado"), 2);
    EXPECT_EQ(Documents('C'), 1);
}

TEST_P(NfeImportTest, AnEventLaterCancelsTheInvoiceOfAnEarlierLoad) {
    Write("a.xml", Invoice(1));
    ASSERT_EQ(Import().invoices, 1u);
    Write("evento.xml", Cancellation(1));
    const NfeImportSummary s = Import(); // a.xml is left out, the event loads
    EXPECT_EQ(s.cancelled, 1u);
    EXPECT_EQ(s.filesLoaded, 1u);
    EXPECT_EQ(Documents('C'), 1);
    EXPECT_EQ(Documents('A'), 0);
}

TEST_P(NfeImportTest, AnInvoiceHeldIsLeftAsItIsAndAZipOfTwoIssuersIsOneLoadEach) {
    Write("a.xml", Invoice(1));
    ASSERT_EQ(Import().invoices, 1u);
    // The same invoice in other bytes (a.xml gone), and a zip of two companies.
    fs::remove(Xml() / "a.xml");
    Write("b.xml", Invoice(1) + "\n");
    const std::string entries[] = {Invoice(3), Invoice(4, "11222333000181"), Invoice(5)};
    int error = 0;
    zip_t *z = zip_open((Xml() / "mes.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 3; ++i) {
        zip_source_t *src = zip_source_buffer(z, entries[i].data(), entries[i].size(), 0);
        ASSERT_GE(zip_file_add(z, (std::to_string(i) + ".xml").c_str(), src, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);

    NfeImportSummary s = Import();
    EXPECT_EQ(s.alreadyLoaded, 1u);
    EXPECT_EQ(s.invoices, 3u);
    EXPECT_EQ(s.filesLoaded, 2u);
    EXPECT_EQ(s.companiesCreated, 1u);
    EXPECT_TRUE(s.refused.empty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.arquivo_importado WHERE nome_arquivo LIKE "
                    "'%mes.zip (emitente %'"),
              2);
    // Loaded before, each part.
    s = Import();
    EXPECT_EQ(s.invoices, 0u);
    EXPECT_EQ(s.refused.size(), 2u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM zovir_ari.nota_fiscal_saida"), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, NfeImportTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto &info) { return info.param; });

} // namespace
} // namespace vazod::hostdb
